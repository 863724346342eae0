// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dialog templates: what a numbered dialog resource holds (caption, place and
// size in dialog units, font, frame style, controls by id). The tables live in
// resources/; TemplateDialog turns one into widgets at pixel positions.
#include <QFlags>
#include <QRect>
#include <QString>
#include <vector>

enum class ControlKind {
    PushButton,
    DefaultPushButton,
    OwnerDrawButton, // a dialog attaches its own button class to it
    HiddenButton, // never shown; its mnemonic still turns a key into its command
    StaticLeft,
    StaticCentred,
    Edit,
    MultiLineEdit,
    ListBox,
    SortedListBox,
    DropDownList, // combo box that only lists
    CheckBox,
    RadioButton,
    GroupBox,
    Icon, // the text holds the icon resource number
    BlackFrame,
    WhiteRectangle,
    HorizontalLine,
    VerticalLine,
};

enum class ControlOption : unsigned {
    None = 0,
    Border = 1 << 0,
    WantReturn = 1 << 1, // a multi-line edit: Enter makes a new line
    NoScroll = 1 << 2, // an edit does not scroll past its visible area
    VerticalScroll = 1 << 3,
    Disabled = 1 << 4,
    NoTabStop = 1 << 5,
    ReadOnly = 1 << 6,
};
Q_DECLARE_FLAGS(ControlOptions, ControlOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(ControlOptions)

struct ControlTemplate {
    int id;
    ControlKind kind;
    QString text;
    QRect place; // dialog units
    ControlOptions options = ControlOption::None;
};

enum class DialogStyle : unsigned {
    None = 0,
    Caption = 1 << 0,
    SystemMenu = 1 << 1, // with it comes the close box
    ModalFrame = 1 << 2,
    SizingBorder = 1 << 3,
    SystemModal = 1 << 4,
    NoTitleBar = 1 << 5,
};
Q_DECLARE_FLAGS(DialogStyles, DialogStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(DialogStyles)

struct DialogTemplate {
    int id;
    QString caption;
    QRect place; // dialog units; the size is that of the client area
    int pointSize;
    QString faceName;
    DialogStyles style;
    std::vector<ControlTemplate> controls;
};

// One dialog unit is 1.75 pixels across and 1.625 pixels down. Position and
// size are converted each on its own, rounded to the nearest pixel (halves
// away from zero), so a control's size does not depend on where it stands.
int dialogUnitsToPixelsX(int units);
int dialogUnitsToPixelsY(int units);
QRect dialogUnitsToPixels(const QRect& units);
