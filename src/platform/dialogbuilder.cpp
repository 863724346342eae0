// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogbuilder.h"

#include "resourceimages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <algorithm>

namespace {
// Builds a dialog's child widgets from its template in one pass, then links them in later passes.
// buildDialog() sets frame, font and size, and for each control makeControl() picks the widget and
// pixelPlace() its rectangle. The results go into a vector whose index matches the template's
// controls, and the later passes for stacking, accessible names and label buddies rely on that
// match. The font has to be set before the children are made, because a combo box's height comes
// from its size hint.
QPushButton* makeButton(const ControlTemplate& control, QWidget* parent)
{
    auto* button = new QPushButton(control.text, parent);
    // Enter is the dialog's business, never the focused button's.
    button->setAutoDefault(false);
    button->setDefault(control.kind == ControlKind::DefaultPushButton);
    return button;
}

QLabel* makeStatic(const ControlTemplate& control, QWidget* parent)
{
    auto* label = new QLabel(control.text, parent);
    // Plain text keeps markup characters in a label literal, and lets '&' work as a mnemonic once
    // buildDialog() gives the label a buddy.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(
        Qt::AlignTop | (control.kind == ControlKind::StaticCentred ? Qt::AlignHCenter : Qt::AlignLeft));
    return label;
}

QFrame* makeFrame(ControlKind kind, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    switch (kind) {
    case ControlKind::BlackFrame: {
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        // palette() yields a value to change and set back; altering the copy alone would not
        // recolour the frame.
        QPalette palette = frame->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        frame->setPalette(palette);
        break;
    }
    case ControlKind::WhiteRectangle: {
        QPalette palette = frame->palette();
        palette.setColor(QPalette::Window, Qt::white);
        frame->setPalette(palette);
        // A child widget does not fill its own background by default, so without this the white
        // would not show.
        frame->setAutoFillBackground(true);
        break;
    }
    case ControlKind::HorizontalLine:
        frame->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        break;
    // makeControl() passes four kinds here, so what remains for the default is the vertical line.
    default:
        frame->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        break;
    }
    return frame;
}

QWidget* makeControl(const ControlTemplate& control, QWidget* parent)
{
    switch (control.kind) {
    // These four differ only in the default mark here; buildDialog() hides the HiddenButton after
    // placing it.
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton:
    case ControlKind::OwnerDrawButton:
    case ControlKind::HiddenButton:
        return makeButton(control, parent);
    case ControlKind::StaticLeft:
    case ControlKind::StaticCentred:
        return makeStatic(control, parent);
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(control.text, parent);
        edit->setReadOnly(control.options.testFlag(ControlOption::ReadOnly));
        return edit;
    }
    case ControlKind::MultiLineEdit: {
        auto* edit = new QPlainTextEdit(control.text, parent);
        // Tab leaves the field instead of entering a tab character, so keyboard users can move on
        // through the dialog.
        edit->setTabChangesFocus(true);
        edit->setReadOnly(control.options.testFlag(ControlOption::ReadOnly));
        if (control.options.testFlag(ControlOption::NoScroll)) {
            edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        if (!control.options.testFlag(ControlOption::Border))
            edit->setFrameShape(QFrame::NoFrame);
        return edit;
    }
    case ControlKind::ListBox:
    case ControlKind::SortedListBox: {
        auto* list = new QListWidget(parent);
        // The list starts empty; with sorting enabled, items added later are put in order as they
        // arrive.
        list->setSortingEnabled(control.kind == ControlKind::SortedListBox);
        list->setVerticalScrollBarPolicy(control.options.testFlag(ControlOption::VerticalScroll)
                ? Qt::ScrollBarAsNeeded
                : Qt::ScrollBarAlwaysOff);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (!control.options.testFlag(ControlOption::Border))
            list->setFrameShape(QFrame::NoFrame);
        return list;
    }
    case ControlKind::DropDownList:
        return new QComboBox(parent);
    case ControlKind::CheckBox:
        return new QCheckBox(control.text, parent);
    case ControlKind::RadioButton:
        return new QRadioButton(control.text, parent);
    case ControlKind::GroupBox:
        return new QGroupBox(control.text, parent);
    case ControlKind::Icon: {
        auto* label = new QLabel(parent);
        // The text is read as a number; text that is not a number gives 0.
        label->setPixmap(QPixmap::fromImage(resourceIcon(control.text.toInt())));
        return label;
    }
    case ControlKind::BlackFrame:
    case ControlKind::WhiteRectangle:
    case ControlKind::HorizontalLine:
    case ControlKind::VerticalLine:
        return makeFrame(control.kind, parent);
    }
    // Reached only for a kind outside the enumerators above. Callers use the result without a null
    // check, so a bare widget is returned.
    return new QWidget(parent);
}

QRect pixelPlace(const ControlTemplate& control, QWidget* widget)
{
    // The widget must exist already, since two kinds take their size from it and not from the
    // template. An icon without a pixmap keeps the template's size.
    QRect place = dialogUnitsToPixels(control.place);
    if (control.kind == ControlKind::DropDownList) {
        // The template's height includes the dropped-down list.
        place.setHeight(widget->sizeHint().height());
    } else if (control.kind == ControlKind::Icon) {
        // An icon control takes the size of its icon.
        if (const QLabel* label = qobject_cast<QLabel*>(widget); !label->pixmap().isNull())
            place.setSize(label->pixmap().size());
    }
    return place;
}

Qt::WindowFlags frameFlags(DialogStyles style)
{
    // CustomizeWindowHint switches off the default decorations, so only the hints added below are
    // asked for. NoTitleBar wins over Caption when both are set.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (style.testFlag(DialogStyle::Caption) && !style.testFlag(DialogStyle::NoTitleBar))
        flags |= Qt::WindowTitleHint;
    if (style.testFlag(DialogStyle::SystemMenu))
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
}
}

QFont dialogFont(const DialogTemplate& dialogTemplate)
{
    // The old sans-serif screen face is not on Linux machines; its metric
    // relative is.
    static const bool Substituted = [] {
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)Substituted;
    QFont font(dialogTemplate.faceName);
    // Points become pixels at 96 per 72 points, and adding 36, half the divisor, rounds to
    // nearest: 8 points give (768 + 36) / 72 = 11, 10 points give 996 / 72 = 13.
    font.setPixelSize((dialogTemplate.pointSize * 96 + 36) / 72);
    return font;
}

QChar mnemonic(const QString& label)
{
    // Stops one short of the end, so a trailing '&' marks nothing and label[i + 1] stays in range.
    for (qsizetype i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != u'&')
            continue;
        if (label[i + 1] != u'&')
            return label[i + 1].toLower();
        // Skips the second half of "&&", which would otherwise be taken for a mark: "A && &B"
        // gives 'b'.
        ++i;
    }
    return QChar();
}

namespace {
bool isInput(ControlKind kind)
{
    return kind == ControlKind::Edit || kind == ControlKind::MultiLineEdit || kind == ControlKind::ListBox
        || kind == ControlKind::SortedListBox || kind == ControlKind::DropDownList;
}

// A label's text as a name: without its mnemonic mark and closing colon.
QString labelAsName(const QString& text)
{
    QString name = text;
    // Removes each '&' not followed by another, so "&Name:" ends as "Name" and "A && B" keeps one
    // ampersand.
    name.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    name = name.trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    return name.trimmed();
}

// The last group box with a title, built before `control`, whose template
// place holds the control's; `dialog` when there is none.
QWidget* enclosingGroup(const std::vector<BuiltControl>& built, const DialogTemplate& dialogTemplate,
    const ControlTemplate& control, QWidget* dialog)
{
    // Counts down, so the box built last wins when several hold the control. The test i-- > 0 ends
    // the loop before the unsigned index would wrap.
    for (size_t i = built.size(); i-- > 0;) {
        const auto* box = qobject_cast<QGroupBox*>(built[i].widget);
        // built[i] and controls[i] are the same control, and both places are in dialog units, so
        // pixel rounding cannot push a control out of its box.
        if (box && !box->title().isEmpty() && dialogTemplate.controls[i].place.contains(control.place))
            return built[i].widget;
    }
    return dialog;
}

// Screen readers name an input by its label: the dialog's caption for the
// one input of a dialog, else the static text before it (or the caption).
void nameInputs(const std::vector<BuiltControl>& built, const QString& caption)
{
    // Counted before the naming loop, because the first input's name already depends on whether
    // others follow.
    const auto inputs = std::count_if(
        built.begin(), built.end(), [](const BuiltControl& control) { return isInput(control.kind); });
    QString lastLabel;
    for (const BuiltControl& control : built) {
        if (control.kind == ControlKind::StaticLeft || control.kind == ControlKind::StaticCentred) {
            if (const auto* label = qobject_cast<const QLabel*>(control.widget))
                lastLabel = labelAsName(label->text());
            continue;
        }
        if (!isInput(control.kind) || !control.widget->accessibleName().isEmpty())
            continue;
        // A lone input takes the caption as its name and the label, if there is one, as its
        // description. With two or more inputs, each takes the label before it, and one without a
        // label falls back to the caption.
        if (inputs == 1 || lastLabel.isEmpty()) {
            control.widget->setAccessibleName(labelAsName(caption));
            if (!lastLabel.isEmpty())
                control.widget->setAccessibleDescription(lastLabel);
        } else {
            control.widget->setAccessibleName(lastLabel);
        }
        // A label names one input only; otherwise a second input after it would be announced under
        // the same name.
        lastLabel.clear();
    }
}
}

std::vector<BuiltControl> buildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate)
{
    // Changing window flags hides a window that is already visible, so the dialog is to be shown
    // after this call.
    dialog.setWindowFlags(frameFlags(dialogTemplate.style));
    dialog.setWindowTitle(dialogTemplate.caption);
    dialog.setFont(dialogFont(dialogTemplate));
    // Only the size of the template's place is used; its position is not applied here.
    const QSize client = dialogUnitsToPixels(dialogTemplate.place).size();
    if (dialogTemplate.style.testFlag(DialogStyle::SizingBorder))
        dialog.resize(client);
    else
        dialog.setFixedSize(client);

    std::vector<BuiltControl> built;
    built.reserve(dialogTemplate.controls.size());
    for (const ControlTemplate& control : dialogTemplate.controls) {
        // Check boxes and radio buttons inside a group box before them are
        // its children, so that screen readers find them in a group named
        // by its title. Radio buttons exclude each other within their group.
        QWidget* parent = &dialog;
        if (control.kind == ControlKind::CheckBox || control.kind == ControlKind::RadioButton)
            parent = enclosingGroup(built, dialogTemplate, control, &dialog);
        QWidget* widget = makeControl(control, parent);
        widget->setObjectName(QStringLiteral("control%1").arg(control.id));
        QRect place = pixelPlace(control, widget);
        // Template places are relative to the dialog, a child's geometry to its parent. Group
        // boxes are direct children of the dialog, so one subtraction is enough: a box at (20, 30)
        // and a radio button at (27, 50) give (7, 20).
        if (parent != &dialog)
            place.translate(-parent->pos());
        widget->setGeometry(place);
        if (control.options.testFlag(ControlOption::Disabled))
            widget->setEnabled(false);
        // Clears the Tab bit alone, so a widget that takes focus by click still does. The buddy
        // search below also passes over such a control.
        if (control.options.testFlag(ControlOption::NoTabStop))
            widget->setFocusPolicy(Qt::FocusPolicy(widget->focusPolicy() & ~Qt::TabFocus));
        // An explicitly hidden child stays hidden when the dialog is shown.
        if (control.kind == ControlKind::HiddenButton)
            widget->hide();
        built.push_back({ control.id, control.kind, control.options, widget });
    }
    // A group box lies under the controls within it; one built after some
    // of them goes under the first. The order of the children otherwise
    // stays the template's, which is the order screen readers list them in.
    for (size_t i = 0; i < built.size(); ++i) {
        if (built[i].kind != ControlKind::GroupBox)
            continue;
        for (size_t j = 0; j < i; ++j) {
            // stackUnder() works between siblings only, hence the comparison of parents. Later
            // siblings lie higher, so going under the first overlapping one puts the box below the
            // others too.
            if (built[j].widget->parentWidget() == built[i].widget->parentWidget()
                && dialogTemplate.controls[i].place.intersects(dialogTemplate.controls[j].place)) {
                built[i].widget->stackUnder(built[j].widget);
                break;
            }
        }
    }
    nameInputs(built, dialogTemplate.caption);
    // A static text with a mnemonic leads to the control after it.
    for (size_t i = 0; i < built.size(); ++i) {
        auto* label = qobject_cast<QLabel*>(built[i].widget);
        // Icons are labels as well, but their text is empty, so they have no mnemonic and drop out
        // here.
        if (!label || mnemonic(label->text()).isNull())
            continue;
        for (size_t j = i + 1; j < built.size(); ++j) {
            // Static texts and frames take no Tab focus, so the search passes them and stops at
            // the first control that does. If none follows, the label stays without a buddy.
            if (built[j].widget->focusPolicy() & Qt::TabFocus) {
                label->setBuddy(built[j].widget);
                break;
            }
        }
    }
    // The widgets belong to the dialog through their parents; the returned pointers are valid only
    // while those widgets live.
    return built;
}
