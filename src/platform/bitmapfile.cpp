// SPDX-License-Identifier: GPL-3.0-or-later
#include "bitmapfile.h"

#include "errors.h"
#include "regularfile.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>

namespace {
// Loads BMP pictures, checking the header itself before Qt decodes anything. readBitmapFile()
// opens the file and passes it to readBitmap(), which has parseHeader() extract the layout and
// checkSize() compare it with the limits and the real file size. Only then is the device rewound
// and decoded. Each refusal along this path is a BitmapError, so a caller gets either an image
// that is not null or an exception.
constexpr qint64 FileHeaderSize = 14;
constexpr qint64 CoreHeaderSize = 12;
constexpr qint64 InfoHeaderSize = 40;
// Larger pictures are refused before decoding; no picture of the program
// comes near this.
constexpr qint64 MaxSide = 16384;
// Needed beside the side limit: 16384 by 16384 passes that one but has 268,435,456 pixels, four
// times this maximum.
constexpr qint64 MaxPixels = 64LL * 1024 * 1024;

enum Compression : quint32 { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

quint16 u16(const uchar* p)
{
    return qFromLittleEndian<quint16>(p);
}
quint32 u32(const uchar* p)
{
    return qFromLittleEndian<quint32>(p);
}
qint32 s32(const uchar* p)
{
    return qFromLittleEndian<qint32>(p);
}

// The fields are 64 bits wide so that negating the lowest 32-bit height and multiplying sides and
// bit counts cannot overflow.
struct Layout {
    qint64 pixelOffset = 0;
    qint64 width = 0;
    qint64 height = 0;
    qint64 bitCount = 0;
    quint32 compression = Rgb;
    qint64 imageSize = 0;
};

// The part of the header that says where the pixels start and how much pixel
// data must follow.
Layout parseHeader(const QByteArray& head)
{
    // These 26 bytes cover all reads of the short header, whose last field ends at 14 + 12; the
    // longer header has its own length check below.
    if (head.size() < FileHeaderSize + CoreHeaderSize || !head.startsWith("BM"))
        throw BitmapError();
    const auto* f = reinterpret_cast<const uchar*>(head.constData());
    const auto* i = f + FileHeaderSize;
    const qint64 infoSize = u32(i);

    Layout layout;
    layout.pixelOffset = u32(f + 10);
    // The short header has unsigned 16-bit sides and no compression or image size, so the defaults
    // of Layout stand.
    if (infoSize == CoreHeaderSize) {
        layout.width = u16(i + 4);
        layout.height = u16(i + 6);
        layout.bitCount = u16(i + 10);
    } else if (infoSize >= InfoHeaderSize && head.size() >= FileHeaderSize + InfoHeaderSize) {
        layout.width = s32(i + 4);
        layout.height = s32(i + 8);
        layout.bitCount = u16(i + 14);
        layout.compression = u32(i + 16);
        layout.imageSize = u32(i + 20);
    } else {
        throw BitmapError();
    }
    if (layout.height < 0)
        layout.height = -layout.height; // top-down rows
    return layout;
}

void checkSize(const Layout& layout, qint64 fileSize)
{
    if (layout.width <= 0 || layout.height <= 0 || layout.width > MaxSide || layout.height > MaxSide
        || layout.width * layout.height > MaxPixels)
        throw BitmapError();
    switch (layout.bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        throw BitmapError();
    }

    qint64 needed = 0;
    switch (layout.compression) {
    case Rgb:
    case BitFields:
        // Rows are padded to whole groups of 4 bytes: 10 pixels of 24 bits are 240 bits, (240 +
        // 31) / 32 * 4 = 32 bytes rather than 30.
        needed = (layout.width * layout.bitCount + 31) / 32 * 4 * layout.height;
        break;
    case Rle8:
    case Rle4:
        // Run-length data has no fixed size; the header's size must be there.
        needed = layout.imageSize;
        break;
    default:
        throw BitmapError();
    }
    if (layout.pixelOffset < FileHeaderSize + CoreHeaderSize || layout.pixelOffset + needed > fileSize)
        throw BitmapError();
}
}

QImage readBitmapFile(const QString& fileName)
{
    QFile file;
    if (!openRegularFile(file, fileName))
        throw BitmapError();
    return readBitmap(file);
}

QImage readBitmap(QIODevice& device)
{
    if (!device.seek(0))
        throw BitmapError();
    checkSize(parseHeader(device.read(FileHeaderSize + InfoHeaderSize)), device.size());

    // Reading the header moved the position, and the decoder has to start at the file's first
    // byte.
    if (!device.seek(0))
        throw BitmapError();
    QImageReader reader(&device, "bmp");
    // Keeps Qt to its BMP reader, whatever format the content might suggest.
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull())
        throw BitmapError();
    return image;
}
