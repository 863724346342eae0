// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The manual: a web page in the program's working directory, shown by the
// desktop's browser or, without one, by the help viewer.
#include <QString>

inline QString manualFile()
{
    return QStringLiteral("handbuch.html");
}
