// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qtsoundplayer.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtEndian>
#include <gtest/gtest.h>

static QByteArray littleEndian(quint32 value, int bytes)
{
    char b[4];
    qToLittleEndian(value, b);
    return QByteArray(b, bytes);
}

// A RIFF WAVE file of the given chunks (each id followed by its payload),
// odd payloads padded as the format asks.
static QByteArray riff(const QList<QPair<QByteArray, QByteArray>>& chunks)
{
    QByteArray body("WAVE");
    for (const auto& [id, payload] : chunks)
        body += id + littleEndian(payload.size(), 4) + payload + QByteArray(payload.size() % 2, '\0');
    return "RIFF" + littleEndian(body.size(), 4) + body;
}

// A valid 16-bit mono PCM file of a tenth of a second of silence.
static QByteArray silentWave()
{
    const quint32 rate = 22050;
    const QByteArray format = littleEndian(1, 2) + littleEndian(1, 2) + littleEndian(rate, 4)
        + littleEndian(rate * 2, 4) + littleEndian(2, 2) + littleEndian(16, 2);
    return riff({ { "fmt ", format }, { "data", QByteArray(rate / 10 * 2, '\0') } });
}

static void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

struct WaveCase {
    const char* what;
    QByteArray bytes;
    bool complete;
};

static QList<WaveCase> waveCases()
{
    const QByteArray wave = silentWave();
    const QByteArray format = wave.mid(20, 16);
    const QByteArray samples = wave.mid(44);
    return {
        { "plain", wave, true },
        { "even extra chunk first", riff({ { "LIST", "abcd" }, { "fmt ", format }, { "data", samples } }),
            true },
        { "even extra chunk between", riff({ { "fmt ", format }, { "LIST", "abcd" }, { "data", samples } }),
            true },
        { "longer format", riff({ { "fmt ", format + QByteArray(2, '\0') }, { "data", samples } }), true },
        { "junk after the samples", wave + "junkjunk", true },
        { "empty", QByteArray(), false },
        { "only RIFF", wave.left(4), false },
        { "cut in the format", wave.left(20), false },
        { "header without samples", wave.left(44), false },
        { "samples cut short", wave.left(1000), false },
        { "no format chunk", riff({ { "junk", "garbage!" } }), false },
        { "samples before format", riff({ { "data", samples }, { "fmt ", format } }), false },
        { "format too short", riff({ { "fmt ", format.left(14) }, { "data", samples } }), false },
        { "no samples", riff({ { "fmt ", format }, { "data", QByteArray() } }), false },
        { "padded odd chunk first", riff({ { "LIST", "abc" }, { "fmt ", format }, { "data", samples } }),
            true },
        { "padded odd chunk between", riff({ { "fmt ", format }, { "LIST", "abc" }, { "data", samples } }),
            true },
        { "odd chunk without its pad byte",
            riff({ { "fmt ", format } }) + "LIST" + littleEndian(3, 4) + "abc" + "data" + littleEndian(2, 4)
                + "xy",
            false },
        // 16-bit mono: blocks of two bytes.
        { "samples not whole blocks", riff({ { "fmt ", format }, { "data", samples + "x" } }), false },
        { "no block size",
            riff({ { "fmt ", format.left(12) + littleEndian(0, 2) + format.mid(14) }, { "data", samples } }),
            false },
        { "no channels",
            riff({ { "fmt ", format.left(2) + littleEndian(0, 2) + format.mid(4) }, { "data", samples } }),
            false },
        { "chunk beyond the end", QByteArray("RIFF\x20\0\0\0WAVELIST\x40\x42\x0f\0xx", 22), false },
        { "text", QByteArray("not a wave file at all\n").repeated(20), false },
    };
}

TEST(QtSoundPlayer, HandsOnlyCompleteWavesToQt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const WaveCase& c : waveCases()) {
        writeFile(dir.filePath("probe.wav"), c.bytes);
        EXPECT_EQ(isCompleteWave(dir.filePath("probe.wav")), c.complete) << c.what;
    }
    EXPECT_FALSE(isCompleteWave(dir.filePath("fehlt.wav")));
}

// Each file is played between valid sounds, then the player is destroyed:
// every call returns and the destructor does not block (a file Qt's loader
// stalls on would make it wait for ever).
TEST(QtSoundPlayer, MissingAndDamagedFilesStaySilentAndNeverBlock)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    writeFile(dir.filePath("tusch.wav"), silentWave());
    for (const WaveCase& c : waveCases()) {
        SCOPED_TRACE(c.what);
        writeFile(dir.filePath("kaputt.wav"), c.bytes);
        QtSoundPlayer player;
        for (const char* name : { "tusch.wav", "kaputt.wav", "fehlt.wav", "", "kaputt.wav", "tusch.wav" }) {
            player.play(QString::fromLatin1(name));
            QCoreApplication::processEvents();
        }
        // Let loading finish or stall while the player is alive.
        QEventLoop loop;
        QTimer::singleShot(200, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QDir::setCurrent(previous);
}

// A wave with a padded odd chunk before its samples is valid. Qt misreads it,
// so it is played from a plain copy; that copy holds the same samples and
// loads in Qt.
TEST(QtSoundPlayer, APaddedOddChunkPlaysFromAPlainCopy)
{
    QByteArray samples;
    for (int i = 0; i < 2205; ++i)
        samples += littleEndian(quint32(i * 7), 2);
    const QByteArray format = silentWave().mid(20, 16);
    QByteArray bytes = riff({ { "LIST", "odd" }, { "fmt ", format }, { "data", samples } });
    QBuffer wave(&bytes);
    ASSERT_TRUE(wave.open(QIODevice::ReadOnly));
    const std::optional<WaveLayout> layout = readWaveLayout(wave);
    ASSERT_TRUE(layout);
    EXPECT_FALSE(layout->plain);
    QByteArray plain = plainWave(wave, *layout);
    EXPECT_EQ(plain, riff({ { "fmt ", format }, { "data", samples } }));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeFile(dir.filePath("plain.wav"), plain);
    QSoundEffect effect;
    effect.setSource(QUrl::fromLocalFile(dir.filePath("plain.wav")));
    QEventLoop loop;
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, [&] {
        if (effect.status() != QSoundEffect::Loading)
            loop.quit();
    });
    if (effect.status() == QSoundEffect::Loading)
        loop.exec();
    EXPECT_EQ(effect.status(), QSoundEffect::Ready);
}
