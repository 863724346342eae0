// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogtemplate.h"

namespace {
// Rounds a * b / c to the nearest integer, halves away from zero.
int ScaleRounded(int a, int b, int c)
{
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : -((-product + half) / c));
}
}

int DialogUnitsToPixelsX(int units)
{
    return ScaleRounded(units, 7, 4);
}
int DialogUnitsToPixelsY(int units)
{
    return ScaleRounded(units, 13, 8);
}

QRect DialogUnitsToPixels(const QRect& units)
{
    return QRect(DialogUnitsToPixelsX(units.x()), DialogUnitsToPixelsY(units.y()),
        DialogUnitsToPixelsX(units.width()), DialogUnitsToPixelsY(units.height()));
}
