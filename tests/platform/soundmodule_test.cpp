// SPDX-License-Identifier: GPL-3.0-or-later
// The real sound module where no PulseAudio server answers: it falls back to
// ALSA, here a default device that writes what it is given to a file.
#include "platform/lazysoundplayer.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {
QByteArray littleEndian(quint32 value, int bytes)
{
    char b[4];
    qToLittleEndian(value, b);
    return QByteArray(b, bytes);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}
}

TEST(SoundModule, PlaysThroughAlsaWhereNoPulseAudioServerAnswers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString played = dir.filePath(QStringLiteral("played.raw"));
    // ALSA reads ~/.asoundrc when it first opens a device.
    writeFile(dir.filePath(QStringLiteral(".asoundrc")),
        "pcm.!default { type file slave.pcm \"null\" file \"" + played.toUtf8() + "\" format \"raw\" }\n");
    qputenv("HOME", dir.path().toUtf8());
    qputenv("PULSE_SERVER", "unix:" + dir.filePath(QStringLiteral("no-server")).toUtf8());

    // A quarter of a second of 16-bit mono samples that differ from byte to byte.
    const quint32 rate = 22050;
    QByteArray samples(int(rate) / 4 * 2, '\0');
    for (int i = 0; i < samples.size(); ++i)
        samples[i] = char(i * 7 % 251);
    const QByteArray format = littleEndian(1, 2) + littleEndian(1, 2) + littleEndian(rate, 4)
        + littleEndian(rate * 2, 4) + littleEndian(2, 2) + littleEndian(16, 2);
    const QByteArray body
        = "WAVEfmt " + littleEndian(16, 4) + format + "data" + littleEndian(samples.size(), 4) + samples;
    writeFile(dir.filePath(QStringLiteral("tusch.wav")), "RIFF" + littleEndian(body.size(), 4) + body);
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));

    LazySoundPlayer player(QStringLiteral(ZUMO_SOUND_MODULE));
    player.play(QStringLiteral("tusch.wav"));
    QDir::setCurrent(previous);
    // Waits (with a generous guard against a hang) for the whole sound.
    QByteArray heard;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (heard.size() < samples.size() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        QFile file(played);
        if (file.open(QIODevice::ReadOnly))
            heard = file.readAll();
    }
    EXPECT_EQ(heard, samples);
}
