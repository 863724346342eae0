// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The contrast of two sRGB colours as readability guidelines measure it:
// (lighter + 0.05) / (darker + 0.05) of their relative luminances, from 1:1
// to 21:1. Normal-sized text wants at least 4.5:1.
#include <QColor>
#include <algorithm>
#include <cmath>

inline double relativeLuminance(const QColor& colour)
{
    const auto linear
        = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
        + 0.0722 * linear(colour.blueF());
}

inline double contrastRatio(const QColor& a, const QColor& b)
{
    const double x = relativeLuminance(a), y = relativeLuminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}
