// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The choice of the reward kind. The radio button of the stored kind is
// checked when the dialog is set up (none for a value outside 0 … 3); OK
// stores the checked one through the settings object, which writes it to the
// profile file at once, and stores nothing when none is checked. "Abbruch"
// and the close box change nothing. "&Hilfe" asks for the help topic of the
// reward kind and keeps the dialog open.
#include "ui/centreddialog.h"

#include <functional>

class Settings;
class QRadioButton;

class RewardKindDialog : public CentredDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 107;

    // `help` is asked for a help topic by its context number.
    RewardKindDialog(
        QWidget* parent, Settings& settings, std::function<void(int context)> help, int resourceId = 4567);

protected:
    void setUpOnFirstShow() override;
    void confirm() override;

private:
    void showHelp();

    Settings& settings;
    std::function<void(int context)> askForHelp;
    // The buttons of the kinds 0 (pictures), 1 (jokes), 2 (random), 3 (none).
    QRadioButton* kindButtons[4];
};
