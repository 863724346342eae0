// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings menu: the counts, the praise texts, a new joke, the fonts,
// the task colour, the background picture, the sound and the kind of reward,
// each through its dialog over the main window. A dialog's help button opens
// its topic through the context help.
#include "resources/command.h"
#include "settings/settings.h"

#include <functional>

class ContextHelp;
class DialogRunner;
class PictureView;
class QWidget;

class SettingsCommands {
public:
    // `background`: the main window's picture, which the background command changes.
    SettingsCommands(QWidget& window, DialogRunner& dialogs, Settings& settings, ContextHelp& help,
        PictureView& background);

    // Carries out a command of area Settings.
    void carryOut(Command command);

private:
    // What a dialog's help button does.
    std::function<void(int)> showHelp();
    // The count dialog for the task count or the joke count.
    void runCountDialog(Settings::Count count);
    void enterJoke();
    void chooseBackground();
    void chooseSound();

    QWidget& window;
    DialogRunner& dialogs;
    Settings& settings;
    ContextHelp& help;
    PictureView& background;
};
