// SPDX-License-Identifier: GPL-3.0-or-later
#include "programcommands.h"

#include "outsideprograms.h"

#include "platform/launcher.h"
#include "platform/messagebox.h"

#include <QWidget>

// Turns three commands into actions: closing the window, or handing a list of program names to the
// launcher and showing a message box when it answers NotFound. Both references are kept, so window
// and launcher must outlive this object.
ProgramCommands::ProgramCommands(QWidget& window, Launcher& programs)
    : window(window)
    , programs(programs)
{
}

void ProgramCommands::carryOut(Command command)
{
    switch (command) {
    case Command::Exit:
        // close() only asks: the widget's close event can still refuse.
        window.close();
        return;
    // Only a program not found is reported; one that fails to start is not.
    case Command::Clock:
        if (programs.start(clockPrograms()) == LaunchResult::NotFound)
            showMessageBox(&window, clockNotFoundText());
        return;
    case Command::Calculator:
        if (programs.start(calculatorPrograms()) == LaunchResult::NotFound)
            showMessageBox(&window, calculatorNotFoundText());
        return;
    default:
        return;
    }
}
