// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Icons, bitmaps and cursors of the program, compiled in with Qt's resource
// system under :/icons, :/bitmaps and :/cursors, each file named by its
// resource number (":/icons/7779.png"). A missing resource gives a null image.
#include <QImage>

QImage resourceIcon(int id);
QImage resourceBitmap(int id);
QImage resourceCursor(int id);
