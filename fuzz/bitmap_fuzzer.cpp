// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes read as a bitmap either fail with BitmapError or give a picture
// whose every row lies inside what was read.
#include "fuzzcheck.h"
#include "platform/bitmapfile.h"
#include "platform/errors.h"

#include <QBuffer>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        const QImage image = readBitmap(buffer);
        FUZZ_CHECK(!image.isNull());
        // Touch every pixel, so a row the decoder left unfilled shows.
        quint64 sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                sum += image.pixel(x, y);
        (void)sum;
    } catch (const BitmapError&) {
    }
    return 0;
}
