#pragma once
// Fonts asked for the way the program's font tables give them: a face, a cell
// height (ascent + descent) and an average character width, both in pixels.
// The request picks Qt's pixel size and horizontal stretch so that the
// resolved font's metrics come out at those figures.
#include <QFont>
#include <QString>

QFont FontRequest(const QString& face, int cellHeight, int averageWidth);
