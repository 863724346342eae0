// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qtsoundplayer.h"

#include "platform/filewrite.h"
#include "platform/regularfile.h"

#include <QDir>
#include <QFile>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QUrl>
#include <QtEndian>

namespace {
constexpr qint64 FormatSize = 16;

quint16 read16(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

QByteArray littleEndian32(quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    return QByteArray(bytes, 4);
}
}

// Qt's sample loader waits for ever on a file that ends early, lacks its
// format, has samples that are not whole blocks, or has an odd-sized (padded)
// chunk before its samples; from then on destroying any sound effect blocks.
// Only the first three are damage: a padded chunk is valid.
std::optional<WaveLayout> readWaveLayout(QIODevice& device)
{
    if (!device.seek(0))
        return std::nullopt;
    const qint64 size = device.size();
    const QByteArray head = device.read(12);
    if (head.size() != 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return std::nullopt;
    WaveLayout layout;
    qint64 pos = 12;
    while (pos + 8 <= size) {
        if (!device.seek(pos))
            return std::nullopt;
        const QByteArray chunk = device.read(8);
        if (chunk.size() != 8)
            return std::nullopt;
        const qint64 length = qFromLittleEndian<quint32>(chunk.constData() + 4);
        pos += 8;
        if (length > size - pos)
            return std::nullopt;
        const QByteArray id = chunk.left(4);
        if (id == "fmt ") {
            if (length < FormatSize)
                return std::nullopt;
            layout.format = device.read(FormatSize);
            if (layout.format.size() != FormatSize)
                return std::nullopt;
        } else if (id == "data") {
            if (layout.format.isEmpty() || length == 0)
                return std::nullopt;
            const quint16 channels = read16(layout.format, 2);
            const quint16 blockAlign = read16(layout.format, 12);
            if (channels == 0 || blockAlign == 0 || length % blockAlign != 0)
                return std::nullopt;
            layout.samplesAt = pos;
            layout.samplesSize = length;
            return layout;
        }
        if (length & 1) {
            // The pad byte must be there too, or the next chunk is misread.
            if (length + 1 > size - pos)
                return std::nullopt;
            layout.plain = false;
            ++pos;
        }
        pos += length;
    }
    return std::nullopt;
}

bool isCompleteWave(const QString& path)
{
    QFile file;
    return openRegularFile(file, path) && readWaveLayout(file).has_value();
}

QtSoundPlayer::QtSoundPlayer() = default;

QtSoundPlayer::~QtSoundPlayer() = default;

QByteArray plainWave(QIODevice& wave, const WaveLayout& layout)
{
    if (!wave.seek(layout.samplesAt))
        return QByteArray();
    const QByteArray samples = wave.read(layout.samplesSize);
    if (samples.size() != layout.samplesSize)
        return QByteArray();
    const QByteArray body = "WAVEfmt " + littleEndian32(FormatSize) + layout.format + "data"
        + littleEndian32(quint32(samples.size())) + samples;
    return "RIFF" + littleEndian32(quint32(body.size())) + body;
}

QString QtSoundPlayer::plainCopy(QIODevice& wave, const WaveLayout& layout)
{
    if (!copies)
        copies = std::make_unique<QTemporaryDir>();
    const QByteArray bytes = plainWave(wave, layout);
    if (!copies->isValid() || bytes.isEmpty())
        return QString();
    const QString copyName = copies->filePath(QStringLiteral("%1.wav").arg(++copiesMade));
    if (!replaceFileContents(copyName, bytes))
        return QString();
    return copyName;
}

void QtSoundPlayer::play(const QString& fileName)
{
    if (playing) {
        playing->stop();
        playing = nullptr;
    }
    if (fileName.isEmpty())
        return;
    const QString path = QDir::current().absoluteFilePath(fileName);
    QFile file;
    if (!openRegularFile(file, path))
        return;
    const std::optional<WaveLayout> layout = readWaveLayout(file);
    if (!layout)
        return;

    std::unique_ptr<QSoundEffect>& effect = effects[path];
    // An effect that failed to decode (the file was replaced since) is made
    // anew, so a repaired file plays next time.
    if (effect && effect->status() == QSoundEffect::Error)
        effect.reset();
    if (!effect) {
        // Qt misreads padded chunks, so such a file plays from a copy of the
        // format and the samples alone.
        const QString source = layout->plain ? path : plainCopy(file, *layout);
        if (source.isEmpty()) {
            effects.erase(path);
            return;
        }
        effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(source));
    }
    // Plays once loaded if loading is still under way; does nothing on error.
    effect->play();
    playing = effect.get();
}
