// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qtsoundplayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>
#include <QtEndian>

// Qt's sample loader waits for ever on a file that ends early, lacks its
// format or has an odd-sized (padded) chunk before its samples, and from then
// on destroying any sound effect blocks; such files are never handed to it.
bool IsCompleteWave(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    const QByteArray head = file.read(12);
    if (head.size() != 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return false;
    qint64 pos = 12;
    bool format = false;
    while (pos + 8 <= size) {
        if (!file.seek(pos))
            return false;
        const QByteArray chunk = file.read(8);
        if (chunk.size() != 8)
            return false;
        const qint64 length = qFromLittleEndian<quint32>(chunk.constData() + 4);
        pos += 8;
        if (length > size - pos)
            return false;
        const QByteArray id = chunk.left(4);
        if (id == "fmt ")
            format = length >= 16;
        else if (id == "data")
            return format && length > 0;
        if (length & 1)
            return false;
        pos += length;
    }
    return false;
}

QtSoundPlayer::QtSoundPlayer() = default;

QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::Play(const QString& fileName)
{
    if (playing) {
        playing->stop();
        playing = nullptr;
    }
    if (fileName.isEmpty())
        return;
    const QString path = QDir::current().absoluteFilePath(fileName);
    if (!QFileInfo(path).isFile() || !IsCompleteWave(path))
        return;

    std::unique_ptr<QSoundEffect>& effect = effects[path];
    // An effect that failed to decode (the file was replaced since) is made
    // anew, so a repaired file plays next time.
    if (effect && effect->status() == QSoundEffect::Error)
        effect.reset();
    if (!effect) {
        effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(path));
    }
    // Plays once loaded if loading is still under way; does nothing on error.
    effect->play();
    playing = effect.get();
}
