// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The typefaces of the task line, the praise line and the joke text. The
// dialog reads the three stored names into its fields, lists the
// installed typefaces, and "Setzen" or a double click assigns the selected one
// to the use chosen in the combo box. Only "OK" stores the three names;
// the dialogs that draw those texts read them when they are next built.
#include "platform/templatedialog.h"
#include "settings/settings.h"

#include <QStringList>
#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;

class FontsDialog : public TemplateDialog {
    Q_OBJECT
public:
    static constexpr int MaxFonts = 1000;
    // Longest typeface name the list holds.
    static constexpr int FontNameLength = 31;

    // `help` is asked for a help topic by its context number.
    explicit FontsDialog(QWidget* parent, Settings& settings, std::function<void(int context)> help = {},
        int resourceId = 3098);

    // The first MaxFonts of the given family names, in their order, each
    // without a foundry ("C059 [urw]" is "C059"), listed once and cut to
    // FontNameLength characters.
    static QStringList collectFontNames(const QStringList& families);

protected:
    void setUpOnFirstShow() override;
    // The families of the installed typefaces, in the font system's order;
    // fontconfig's generic names ("Sans Serif", "Serif", "Monospace") are
    // aliases, not typefaces, and are left out.
    virtual QStringList installedFamilies() const;

private:
    void applyFont();
    void showTargetFace();
    void confirm() override;
    void showHelp();
    // The name field of the use the combo box shows; null for an unknown text.
    QString* targetName();
    // Selects the listed face that `stored` is drawn in, else the first.
    void selectFaceOf(const QString& stored);

    Settings& settings;
    QListWidget* fontList;
    QComboBox* targetCombo;
    QLineEdit* fontEdit;
    FontFaces faces;
    QStringList fontNames;
    std::function<void(int context)> askForHelp;
};
