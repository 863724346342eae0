// SPDX-License-Identifier: GPL-3.0-or-later
#include "guardedapplication.h"

#include "platform/errorreport.h"

// Hands events on to Qt and catches what a handler throws, so it is reported and the report's
// answer decides whether the program runs on.
bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    ErrorChoice choice = ErrorChoice::Continue;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        choice = reportError(activeWindow(), error);
    } catch (...) {
        choice = reportUnknownError(activeWindow());
    }
    if (choice == ErrorChoice::End)
        exit(1);
    return false;
}
