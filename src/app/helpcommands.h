// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help menu: the manual (in the desktop's browser, else in the help
// viewer), the help index, help on help, the catalogue, and the two
// information dialogs over the main window.
#include "resources/command.h"

class ContextHelp;
class DialogRunner;
class HelpClient;
class Launcher;
class QWidget;

class HelpCommands {
public:
    HelpCommands(QWidget& window, DialogRunner& dialogs, ContextHelp& help, HelpClient& helpClient,
        Launcher& programs);

    // Carries out a command of area Help.
    void carryOut(Command command);

private:
    void showManual();
    void showInformation(int resourceId);

    QWidget& window;
    DialogRunner& dialogs;
    ContextHelp& help;
    HelpClient& helpClient;
    Launcher& programs;
};
