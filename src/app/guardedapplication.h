// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's QApplication, with the last line of defence: an error that
// escaped an event handler outside the command dispatch (a paint, a timer)
// gets the same report instead of ending the program unasked.
#include <QApplication>

class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;
};
