// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the pictures and sounds the build makes into the data directory: each
// must be a well-formed file of the kind the program reads, sized for the place
// where it is shown, and drawn or recorded so that it is worth showing.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>

namespace {

QString dataPath(const char* name)
{
    const char* dir = std::getenv("ZUMO_DATA_DIR");
    return QString::fromLocal8Bit(dir ? dir : ZUMO_BUILT_DATA_DIR) + QLatin1Char('/') + QLatin1String(name);
}

QByteArray readData(const char* name)
{
    QFile file(dataPath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

quint16 u16(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}
quint32 u32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
qint32 s32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<qint32>(bytes.constData() + at);
}

// ---------------------------------------------------------------- pictures

struct PictureCase {
    const char* name;
    int minWidth;
    int minHeight;
    int maxWidth;
    int maxHeight;
    int bits;
};

// The places: main window client between menu and status bar (620 x 390,
// the picture shown at its own size), exercise dialog client (621 x 348, the
// picture stretched over it), joke window 600 x 365 shown from column 10,
// solution table about 236 x 351 shown from column 10, memory decoration at
// (440, 10) above the buttons and inside the dialog, reward dialog client
// (620 x 388, the picture shown at its own size: a smaller one leaves a
// strip), memory board 420 x 312.
const PictureCase Pictures[] = {
    { "schueler.bmp", 620, 390, 620, 390, 24 },
    { "zumo.bmp", 621, 348, 621, 348, 24 },
    { "joke.bmp", 610, 365, 2000, 2000, 24 },
    { "hilfe.bmp", 246, 351, 2000, 2000, 24 },
    { "shape.bmp", 100, 100, 173, 162, 8 },
    { "bild1.bmp", 620, 388, 620, 388, 24 },
    { "bild2.bmp", 620, 388, 620, 388, 24 },
    { "bild3.bmp", 620, 388, 620, 388, 8 },
    { "bild4.bmp", 620, 388, 620, 388, 24 },
    { "bild5.bmp", 620, 388, 620, 388, 24 },
    { "bild6.bmp", 620, 388, 620, 388, 24 },
    { "memory1.bmp", 420, 312, 2000, 2000, 24 },
    { "memory2.bmp", 420, 312, 2000, 2000, 8 },
    { "memory3.bmp", 420, 312, 2000, 2000, 24 },
    { "memory4.bmp", 420, 312, 2000, 2000, 24 },
};

void PrintTo(const PictureCase& c, std::ostream* os)
{
    *os << c.name;
}

class PictureFile : public testing::TestWithParam<PictureCase> { };

TEST_P(PictureFile, IsAWellFormedBitmapOfItsPlace)
{
    const PictureCase& c = GetParam();
    const QByteArray bytes = readData(c.name);
    ASSERT_GE(bytes.size(), 54) << c.name << " is missing or too short";
    EXPECT_TRUE(bytes.startsWith("BM"));
    EXPECT_EQ(u32(bytes, 2), quint32(bytes.size())) << "file size in the header";
    EXPECT_EQ(u32(bytes, 14), 40u) << "info header size";
    const qint32 width = s32(bytes, 18);
    const qint32 height = s32(bytes, 22);
    EXPECT_EQ(u16(bytes, 26), 1) << "planes";
    const int bits = u16(bytes, 28);
    EXPECT_EQ(bits, c.bits);
    EXPECT_EQ(u32(bytes, 30), 0u) << "uncompressed";
    EXPECT_GE(width, c.minWidth);
    EXPECT_GE(height, c.minHeight);
    EXPECT_LE(width, c.maxWidth);
    EXPECT_LE(height, c.maxHeight);

    const quint32 offset = u32(bytes, 10);
    quint32 tableEntries = 0;
    if (bits <= 8) {
        tableEntries = u32(bytes, 46) ? u32(bytes, 46) : (1u << bits);
        EXPECT_LE(tableEntries, 1u << bits);
        EXPECT_GE(tableEntries, 2u);
    }
    EXPECT_EQ(offset, 54 + 4 * tableEntries) << "pixels follow the colour table";
    const qint64 rowBytes = (qint64(width) * bits + 31) / 32 * 4;
    EXPECT_EQ(qint64(offset) + rowBytes * height, bytes.size()) << "pixel data fills the file";

    QImage image;
    ASSERT_TRUE(image.loadFromData(bytes, "BMP"));
    EXPECT_EQ(image.size(), QSize(width, height));
    if (bits == 8) {
        EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Data, PictureFile, testing::ValuesIn(Pictures), [](const testing::TestParamInfo<PictureCase>& info) {
        std::string name = info.param.name;
        return name.substr(0, name.find('.'));
    });

QImage loadPicture(const char* name)
{
    return QImage(dataPath(name), "BMP").convertToFormat(QImage::Format_RGB32);
}

// Darkest and brightest pixel of a rectangle, as perceived brightness 0…255.
struct LightRange {
    int darkest = 255;
    int brightest = 0;
};

LightRange lightness(const QImage& image, QRect area)
{
    LightRange range;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int light = (299 * qRed(p) + 587 * qGreen(p) + 114 * qBlue(p)) / 1000;
            range.darkest = std::min(range.darkest, light);
            range.brightest = std::max(range.brightest, light);
        }
    }
    return range;
}

TEST(PictureContent, TextAreasKeepTheirTextReadable)
{
    // Light-green table lines at x 15…230, y 90…290 of a window that shows
    // the picture from column 10.
    const QImage help = loadPicture("hilfe.bmp");
    ASSERT_FALSE(help.isNull());
    EXPECT_LT(lightness(help, QRect(QPoint(25, 90), QPoint(240, 290))).brightest, 80);

    // Black joke lines of up to 34 characters from (40, 90), nine lines at most.
    const QImage joke = loadPicture("joke.bmp");
    ASSERT_FALSE(joke.isNull());
    EXPECT_GT(lightness(joke, QRect(QPoint(50, 90), QPoint(460, 290))).darkest, 200);
}

TEST(PictureContent, ExerciseSlotsAreDarkSoTheBlackCellsBelongToTheDrawing)
{
    // The exercise dialog blackens answer cells and erases tasks with black
    // bands from y 110 to 150 as wide as the task, and gives the praise line
    // at 47,184 (527 x 23) a black ground: the picture has dark slots there,
    // the task slot as wide as the longest task ("10 X 1000 = 10000").
    const QImage exercise = loadPicture("zumo.bmp");
    ASSERT_EQ(exercise.size(), QSize(621, 348));
    EXPECT_LT(lightness(exercise, QRect(QPoint(40, 110), QPoint(580, 149))).brightest, 48) << "task slot";
    EXPECT_LT(lightness(exercise, QRect(47, 184, 527, 23)).brightest, 48) << "praise slot";
    // Between the slots the board stands out from them.
    EXPECT_GT(lightness(exercise, QRect(60, 162, 500, 10)).darkest, 60) << "the board between the slots";
}

TEST(PictureContent, DecorationStandsOnWhiteForTheAndCopy)
{
    const QImage shape = loadPicture("shape.bmp");
    ASSERT_FALSE(shape.isNull());
    const int right = shape.width() - 16; // the last 15 columns are not shown
    const int bottom = shape.height() - 1;
    for (const QPoint corner : { QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom) })
        EXPECT_EQ(shape.pixel(corner), qRgb(255, 255, 255)) << corner.x() << "," << corner.y();
    EXPECT_LT(lightness(shape, shape.rect()).darkest, 128) << "the decoration has strong shapes";
}

TEST(PictureContent, EveryPictureIsColourful)
{
    for (const PictureCase& c : Pictures) {
        const QImage image = loadPicture(c.name);
        ASSERT_FALSE(image.isNull()) << c.name;
        QList<QRgb> seen;
        for (int y = 0; y < image.height() && seen.size() < 8; y += 7) {
            for (int x = 0; x < image.width() && seen.size() < 8; x += 7) {
                if (!seen.contains(image.pixel(x, y)))
                    seen.append(image.pixel(x, y));
            }
        }
        EXPECT_EQ(seen.size(), 8) << c.name << " shows fewer than eight colours";
    }
}

// ---------------------------------------------------------------- sounds

struct Wave {
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    QByteArray samples;
};

// Reads a RIFF WAVE file; the result's rate stays 0 when the file is not one.
Wave readWave(const QByteArray& bytes)
{
    Wave wave;
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE"
        || u32(bytes, 4) != quint32(bytes.size() - 8))
        return wave;
    bool haveFormat = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = u32(bytes, at + 4);
        const qsizetype body = at + 8;
        if (body + qsizetype(size) > bytes.size())
            return Wave();
        if (id == "fmt " && size >= 16) {
            wave.format = u16(bytes, body);
            wave.channels = u16(bytes, body + 2);
            wave.rate = int(u32(bytes, body + 4));
            wave.bits = u16(bytes, body + 14);
            const quint32 byteRate = u32(bytes, body + 8);
            const int blockAlign = u16(bytes, body + 12);
            if (blockAlign != wave.channels * wave.bits / 8 || byteRate != quint32(wave.rate) * blockAlign)
                return Wave();
            haveFormat = true;
        } else if (id == "data") {
            wave.samples = bytes.mid(body, size);
        }
        at = body + size + (size & 1);
    }
    if (!haveFormat)
        return Wave();
    return wave;
}

class SoundFile : public testing::TestWithParam<const char*> { };

TEST_P(SoundFile, IsAShortNormalisedPcmWaveEndingInSilence)
{
    const Wave wave = readWave(readData(GetParam()));
    ASSERT_GT(wave.rate, 0) << GetParam() << " is missing or not a well-formed wave file";
    EXPECT_EQ(wave.format, 1) << "PCM";
    EXPECT_EQ(wave.bits, 16);
    ASSERT_GE(wave.channels, 1);
    ASSERT_LE(wave.channels, 2);
    const int frameBytes = wave.channels * 2;
    ASSERT_EQ(wave.samples.size() % frameBytes, 0);
    const qsizetype frames = wave.samples.size() / frameBytes;
    const double seconds = double(frames) / wave.rate;
    EXPECT_LT(seconds, 3.0);
    ASSERT_GT(seconds, 0.6);

    const auto* s = reinterpret_cast<const qint16*>(wave.samples.constData());
    const qsizetype count = frames * wave.channels;
    const qsizetype tail = qsizetype(0.3 * wave.rate) * wave.channels;
    int peak = 0;
    int tailPeak = 0;
    double energy = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const int v = std::abs(int(qFromLittleEndian(s[i])));
        if (i >= count - tail) {
            tailPeak = std::max(tailPeak, v);
        } else {
            peak = std::max(peak, v);
            energy += double(v) * v;
        }
    }
    EXPECT_GT(peak, 0.7 * 32767) << "normalised";
    EXPECT_GT(std::sqrt(energy / double(count - tail)), 0.05 * 32767) << "audible, not a click";
    EXPECT_LE(tailPeak, 16) << "ends in 0.3 s of silence";
}

INSTANTIATE_TEST_SUITE_P(Data, SoundFile,
    testing::Values("hihoo.wav", "gemein.wav", "tusch.wav", "nananana.wav", "beifall.wav", "juchhu.wav"),
    [](const testing::TestParamInfo<const char*>& info) {
        std::string name = info.param;
        return name.substr(0, name.find('.'));
    });

} // namespace
