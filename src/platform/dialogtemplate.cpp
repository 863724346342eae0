// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogtemplate.h"

namespace {
// Rounds a * b / c to the nearest integer, halves away from zero.
int scaleRounded(int a, int b, int c)
{
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : -((-product + half) / c));
}
}

int dialogUnitsToPixelsX(int units)
{
    return scaleRounded(units, 7, 4);
}
int dialogUnitsToPixelsY(int units)
{
    return scaleRounded(units, 13, 8);
}

QRect dialogUnitsToPixels(const QRect& units)
{
    return QRect(dialogUnitsToPixelsX(units.x()), dialogUnitsToPixelsY(units.y()),
        dialogUnitsToPixelsX(units.width()), dialogUnitsToPixelsY(units.height()));
}
