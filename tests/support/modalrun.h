// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a dialog modally and lets a test act on it from inside the modal loop.
// A dialog still open when `drive` returns is ended with -1.
#include "platform/templatedialog.h"

#include <QTimer>
#include <functional>

inline int runModal(TemplateDialog& dialog, std::function<void()> drive)
{
    QTimer::singleShot(0, &dialog, [&dialog, drive] {
        dialog.activateWindow();
        drive();
        if (dialog.isVisible())
            dialog.done(-1);
    });
    return dialog.exec();
}
