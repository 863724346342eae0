// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application's name: the main window's caption and the caption of the
// message about a bitmap file that cannot be read.
#include <QString>

inline QString windowCaption()
{
    return QStringLiteral("Zumo für Windows V1.75");
}
