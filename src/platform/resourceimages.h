// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Icons, bitmaps and cursors of the program, compiled in with Qt's resource
// system under :/icons, :/bitmaps and :/cursors, each file named by its
// resource number (":/icons/7779.png"). A missing resource gives a null image.
#include <QImage>

QImage ResourceIcon(int id);
QImage ResourceBitmap(int id);
QImage ResourceCursor(int id);
