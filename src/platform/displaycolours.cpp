// SPDX-License-Identifier: GPL-3.0-or-later
#include "displaycolours.h"

#include <QGuiApplication>
#include <QScreen>
#include <climits>

namespace {
std::optional<int> fixedCount;
}

int displayColourCount()
{
    if (fixedCount)
        return *fixedCount;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int depth = screen ? screen->depth() : 24;
    // A true-colour display reports no colour count of its own; treat it as
    // having more colours than any test asks about.
    if (depth <= 0 || depth >= 16)
        return INT_MAX;
    return 1 << depth;
}

void setDisplayColourCountForTesting(std::optional<int> count)
{
    fixedCount = count;
}

bool displayInvertsPictures()
{
    return displayColourCount() < 3;
}

QColor activeBorderColour(const QColor& dialogFace)
{
    const QColor classic(192, 192, 192);
    return dialogFace.rgb() == classic.rgb() ? dialogFace.darker(125) : classic;
}
