// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fonts asked for the way the program's font tables give them: a face, a cell
// height (ascent + descent) and an average character width, both in pixels.
// The request picks Qt's pixel size and horizontal stretch so that the
// resolved font's metrics come out at those figures. Advances are whole
// pixels, so the widths of the parts of a text add up to the width of the text.
#include <QFont>
#include <QString>

// weight: the font's weight (bold faces are wider, so it is part of the request).
QFont fontRequest(
    const QString& face, int cellHeight, int averageWidth, QFont::Weight weight = QFont::Normal);

// The installed family that a font asked for by `face` is drawn in, after the
// font configuration's substitutions ("Arial" is drawn in "Liberation Sans").
QString resolvedFamily(const QString& face);
