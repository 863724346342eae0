// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bitmapfile.h"
#include "platform/errors.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
// Builds small BMP files byte by byte and checks that readBitmapFile and readBitmap return the
// exact pixels or throw BitmapError. makeBitmap gives a sound file through the two little-endian
// put helpers, which write unchecked, so the position must lie inside the array. The damage cases
// cut such a file short or overwrite one of its fields. The fixture's write() stores the bytes in
// a temporary folder under one fixed name, so a second call replaces the first file.
void put16(QByteArray& b, int at, quint16 v)
{
    qToLittleEndian(v, b.data() + at);
}
void put32(QByteArray& b, int at, quint32 v)
{
    qToLittleEndian(v, b.data() + at);
}

// A bottom-up BITMAPINFOHEADER file. 8-bit pictures get a grey palette and
// pixel value (x + y) & 0xff; 24-bit pictures get the colour (x, y, 7) as RGB.
QByteArray makeBitmap(int width, int height, int bitCount)
{
    // Four bytes for each colour: 8 bits give 256 * 4 = 1024 bytes, 24 bits need no palette.
    const int paletteSize = bitCount <= 8 ? (1 << bitCount) * 4 : 0;
    // Rows are padded to a multiple of four bytes: 5 pixels of 8 bits take 71 / 32 * 4 = 8 bytes,
    // 7 pixels of 24 bits take 199 / 32 * 4 = 24.
    const int stride = (width * bitCount + 31) / 32 * 4;
    const int offset = 14 + 40 + paletteSize;
    // Filled with zeros, so fields not set below, such as the compression, read as 0, which means
    // uncompressed.
    QByteArray b(offset + stride * height, '\0');
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, b.size());
    put32(b, 10, offset);
    put32(b, 14, 40);
    put32(b, 18, width);
    put32(b, 22, height);
    put16(b, 26, 1);
    put16(b, 28, bitCount);
    for (int i = 0; i < paletteSize / 4; ++i) {
        b[54 + 4 * i] = char(i);
        b[54 + 4 * i + 1] = char(i);
        b[54 + 4 * i + 2] = char(i);
    }
    for (int y = 0; y < height; ++y) {
        // The file holds the bottom row first, so y 0 goes into the last stride.
        char* row = b.data() + offset + (height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            // Every depth but 8 is written with three bytes a pixel, so callers must pass 8 or 24.
            if (bitCount == 8) {
                row[x] = char((x + y) & 0xff);
            } else {
                row[3 * x] = 7; // blue
                row[3 * x + 1] = char(y);
                row[3 * x + 2] = char(x);
            }
        }
    }
    return b;
}

class BitmapFileTest : public ::testing::Test {
protected:
    QString write(const QByteArray& bytes)
    {
        const QString name = dir.filePath(QStringLiteral("picture.bmp"));
        // The file is closed and flushed when it goes out of scope, before the caller reads it by
        // name.
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return name;
    }
    QTemporaryDir dir;
};

TEST_F(BitmapFileTest, ReadsPalettisedAndTrueColourPictures)
{
    const QImage grey = readBitmapFile(write(makeBitmap(5, 3, 8)));
    ASSERT_EQ(grey.size(), QSize(5, 3));
    EXPECT_EQ(grey.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(grey.pixel(4, 2), qRgb(6, 6, 6));
    // A picture read upside down would give 3 + 2 = 5 here.
    EXPECT_EQ(grey.pixel(3, 0), qRgb(3, 3, 3));

    const QImage colour = readBitmapFile(write(makeBitmap(7, 4, 24)));
    ASSERT_EQ(colour.size(), QSize(7, 4));
    EXPECT_EQ(colour.pixel(0, 0), qRgb(0, 0, 7));
    // With red and blue exchanged this would be (7, 3, 6).
    EXPECT_EQ(colour.pixel(6, 3), qRgb(6, 3, 7));
}

// The bytes come from a function, so they are built when the test runs and not when it is
// registered.
struct Damage {
    const char* name;
    std::function<QByteArray()> bytes;
};
// googletest finds this by its name and argument type and uses it to print the parameter.
void PrintTo(const Damage& damage, std::ostream* os)
{
    *os << damage.name;
}

// WithParamInterface adds only the parameter, since BitmapFileTest already derives from
// testing::Test.
class DamagedBitmapTest : public BitmapFileTest, public ::testing::WithParamInterface<Damage> { };

TEST_P(DamagedBitmapTest, FailsWithTheFileReadingError)
{
    const QString name = write(GetParam().bytes());
    try {
        readBitmapFile(name);
        FAIL() << "no error";
    } catch (const BitmapError& error) {
        EXPECT_STREQ(error.what(), "GDI-Dateilesefehler");
    }
}

// Takes the array by value and returns the changed copy. The positions used are 10 for the pixel
// offset, 14 for the header size, 18 for the width and 22 for the height.
QByteArray withLong(QByteArray b, int at, quint32 v)
{
    put32(b, at, v);
    return b;
}

// The 4 x 4 picture has 54 + 4 * 12 = 102 bytes, so LastRowMissing leaves 101. HalfThePixels drops
// 128 of 256 pixel bytes.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedBitmapTest,
    ::testing::Values(Damage { "Empty", [] { return QByteArray(); } },
        Damage { "WrongSignature",
            [] {
                QByteArray b = makeBitmap(4, 4, 24);
                b[0] = 'P';
                b[1] = 'K';
                return b;
            } },
        Damage { "HeaderOnly", [] { return makeBitmap(4, 4, 24).left(20); } },
        Damage { "LastRowMissing", [] { return makeBitmap(4, 4, 24).chopped(1); } },
        Damage { "HalfThePixels", [] { return makeBitmap(16, 16, 8).chopped(8 * 16); } },
        Damage { "AbsurdWidth", [] { return withLong(makeBitmap(4, 4, 24), 18, 0x7fffffff); } },
        Damage { "AbsurdHeight", [] { return withLong(makeBitmap(4, 4, 24), 22, 0x40000000); } },
        Damage { "ZeroWidth", [] { return withLong(makeBitmap(4, 4, 24), 18, 0); } },
        Damage { "PixelsBeyondTheEnd", [] { return withLong(makeBitmap(4, 4, 24), 10, 0xfffffff0); } },
        Damage { "UnknownHeader", [] { return withLong(makeBitmap(4, 4, 24), 14, 20); } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BitmapFileTest, MissingFileFails)
{
    EXPECT_THROW(readBitmapFile(dir.filePath(QStringLiteral("none.bmp"))), BitmapError);
}

// A FIFO, a folder or a device named as a picture fails at once like an
// unreadable file. Should a read wait on the FIFO, a writer comes after a
// while and lets it go on, and the test fails instead of hanging.
TEST_F(BitmapFileTest, OnlyRegularFilesAreRead)
{
    const QString fifo = dir.filePath(QStringLiteral("fifo.bmp"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    std::atomic<bool> done = false;
    std::atomic<bool> released = false;
    std::thread watchdog([&] {
        // Gives the reads up to 300 * 10 ms, about three seconds, before it steps in.
        for (int i = 0; i < 300 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        while (!done) {
            // A non-blocking open for writing fails on a FIFO without a reader, so it succeeds
            // only if a read has opened the FIFO.
            const int fd = open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                released = true;
                close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    // EXPECT, not ASSERT: leaving the test here would destroy a thread not yet joined, which ends
    // the program.
    for (const QString& name : { fifo, dir.path(), QStringLiteral("/dev/null"), QStringLiteral("/dev/zero") })
        EXPECT_THROW(readBitmapFile(name), BitmapError) << qPrintable(name);
    // Must come before join(), as the watchdog loops until it sees this.
    done = true;
    watchdog.join();
    EXPECT_FALSE(released) << "the read waited on the FIFO";
}

TEST_F(BitmapFileTest, ALinkToAPictureIsRead)
{
    const QString link = dir.filePath(QStringLiteral("link.bmp"));
    ASSERT_TRUE(QFile::link(write(makeBitmap(5, 3, 8)), link));
    EXPECT_EQ(readBitmapFile(link).size(), QSize(5, 3));
}

TEST_F(BitmapFileTest, ReadsFromADevice)
{
    QByteArray bytes = makeBitmap(7, 4, 24);
    // QBuffer works on the array itself, which must outlive it.
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    EXPECT_EQ(readBitmap(buffer).pixel(6, 3), qRgb(6, 3, 7));
    QByteArray cut = bytes.chopped(1);
    QBuffer shorter(&cut);
    ASSERT_TRUE(shorter.open(QIODevice::ReadOnly));
    EXPECT_THROW(readBitmap(shorter), BitmapError);
}
}
