// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The typefaces of the task line, the praise line and the joke text. The
// dialog reads the three names of section [Fonts] into its fields, lists the
// installed typefaces, and "Setzen" or a double click assigns the selected one
// to the use chosen in the combo box. Only "OK" writes the three names back;
// the dialogs that draw those texts read them when they are next built.
#include "platform/templatedialog.h"

#include <QStringList>
#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;

class FontsDialog : public TemplateDialog {
    Q_OBJECT
public:
    static constexpr int MaxFonts = 1000;
    // Longest typeface name the list holds, and longest stored name read.
    static constexpr int FontNameLength = 31;
    static constexpr int StoredNameLength = 59;

    // `help` is asked for a help topic by its context number.
    explicit FontsDialog(QWidget* parent, std::function<void(int context)> help = {}, int resourceId = 3098);

    // The first MaxFonts of the given family names, in their order, each cut
    // to FontNameLength characters.
    static QStringList collectFontNames(const QStringList& families);

protected:
    void setUpOnFirstShow() override;
    // The families of the installed typefaces, in the font system's order;
    // fontconfig's generic names ("Sans Serif", "Serif", "Monospace") are
    // aliases, not typefaces, and are left out.
    virtual QStringList installedFamilies() const;

private:
    void applyFont();
    void evTargetChange();
    void confirm() override;
    void cmHelp();
    // The name field of the use the combo box shows; null for an unknown text.
    QString* targetName();
    // Selects the listed face that `stored` is drawn in, else the first.
    void selectFaceOf(const QString& stored);

    QListWidget* fontList;
    QComboBox* targetCombo;
    QLineEdit* fontEdit;
    QString exerciseFontName;
    QString praiseFontName;
    QString jokeFontName;
    QStringList fontNames;
    std::function<void(int context)> askForHelp;
};
