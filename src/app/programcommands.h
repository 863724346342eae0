// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ending the program, and the outside programs the menu starts (clock and
// calculator): a program not installed is told over the main window.
#include "resources/command.h"

class Launcher;
class QWidget;

class ProgramCommands {
public:
    ProgramCommands(QWidget& window, Launcher& programs);

    // Carries out a command of area Program.
    void carryOut(Command command);

private:
    QWidget& window;
    Launcher& programs;
};
