// SPDX-License-Identifier: GPL-3.0-or-later
#include "fontrequest.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <cmath>
#include <cstdlib>

namespace {
QFont baseFont(const QString& face, QFont::Weight weight)
{
    QFont font(face);
    font.setWeight(weight);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    font.setStyleHint(QFont::AnyStyle, QFont::PreferQuality);
    // Whole-pixel advances, as the old font tables had: a text measured in
    // parts is then as wide as the text measured at once, so a cell drawn
    // over the end of a line ends where the line ends.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

int cellHeightOf(const QFont& font)
{
    const QFontMetrics metrics(font);
    return metrics.ascent() + metrics.descent();
}
}

QFont fontRequest(const QString& face, int cellHeight, int averageWidth, QFont::Weight weight)
{
    QFont font = baseFont(face, weight);
    if (cellHeight < 1)
        cellHeight = 1;

    // The cell height grows with the pixel size, but not strictly (hinting
    // rounds ascent and descent separately), so take the best of all sizes.
    int bestSize = 1;
    int bestError = -1;
    for (int size = 1; size <= cellHeight * 2; ++size) {
        font.setPixelSize(size);
        const int error = std::abs(cellHeightOf(font) - cellHeight);
        if (bestError < 0 || error < bestError) {
            bestError = error;
            bestSize = size;
        }
        if (error == 0)
            break;
    }
    font.setPixelSize(bestSize);

    if (averageWidth <= 0)
        return font;
    const int natural = QFontMetrics(font).averageCharWidth();
    if (natural <= 0)
        return font;
    // Stretch scales the advance widths; try a few values around the linear
    // guess because the average width is rounded to whole pixels.
    const int guess = int(std::lround(100.0 * averageWidth / natural));
    int bestStretch = 100;
    bestError = -1;
    for (int stretch = guess - 4; stretch <= guess + 4; ++stretch) {
        if (stretch < 1 || stretch > 4000)
            continue;
        font.setStretch(stretch);
        const int error = std::abs(QFontMetrics(font).averageCharWidth() - averageWidth);
        if (bestError < 0 || error < bestError
            || (error == bestError && std::abs(stretch - guess) < std::abs(bestStretch - guess))) {
            bestError = error;
            bestStretch = stretch;
        }
    }
    font.setStretch(bestStretch);
    return font;
}

QString resolvedFamily(const QString& face)
{
    return QFontInfo(baseFont(face, QFont::Normal)).family();
}
