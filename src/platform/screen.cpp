// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
std::optional<QSize> fixedSize;
}

QSize screenSize()
{
    if (fixedSize)
        return *fixedSize;
    // Null when no screen is connected; the fixed 640 x 480 then stands in.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->size();
    return QSize(640, 480);
}

void setScreenSizeForTesting(std::optional<QSize> size)
{
    // An empty optional brings back the real screen's size.
    fixedSize = size;
}
