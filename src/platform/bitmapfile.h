// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows bitmap files read by name. The header is checked against the file
// before any pixels are decoded, so a damaged file fails with BitmapError
// instead of yielding garbage rows or a huge allocation.
#include <QImage>
#include <QString>

class QIODevice;

// Throws BitmapError when the file does not open or is not a regular file
// (a FIFO or a device is never read), does not begin with "BM", has a header
// that does not describe a picture, or is shorter than its header says.
QImage readBitmapFile(const QString& fileName);
// The same checks and decoding for the whole content of an open, seekable
// device, read from its start.
QImage readBitmap(QIODevice& device);
