// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The choice of the background picture. The caller fills a transfer buffer
// with the picture names and the entry to select; the dialog shows them in a
// sorted list with that entry selected, and "&Installieren" (or Enter) copies
// the list, in its shown order, and the selection back into the buffer.
// "Abbruch", Escape and the close box leave the buffer untouched. "&Hilfe"
// asks for the help topic of the background choice and keeps the dialog open.
#include "ui/centreddialog.h"

#include <QStringList>
#include <functional>

class QListWidget;
class Settings;

// The strings of a list box and the one selected, in and out of the dialog.
struct PictureChoice {
    QStringList strings;
    int selectedIndex = -1; // into strings; -1: none

    void addString(const QString& text) { strings.append(text); }
    // The selected string, or an empty one without a selection.
    QString selectedString() const;
};

// The background pictures on offer: the pictures of the settings (empty names
// too), then the built-in "schueler.bmp"; the first one selected.
PictureChoice backgroundChoices(const Settings& settings);

class BackgroundDialog : public CentredDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 113;

    // `help` is asked for a help topic by its context number.
    BackgroundDialog(QWidget* parent, PictureChoice& transfer, std::function<void(int context)> help,
        int resourceId = 2200);

protected:
    void setUpOnFirstShow() override;
    void confirm() override;

private:
    void showWholeLines();
    void showHelp();

    QListWidget* pictureList;
    PictureChoice& choice;
    std::function<void(int context)> askForHelp;
};
