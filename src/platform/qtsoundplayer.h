// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sound cues over Qt Multimedia: a bare WAV name is resolved against the
// working directory, loaded once into a QSoundEffect that this player keeps,
// and started without waiting. Starting a cue stops the one playing, so two
// never mix. A missing or damaged file, or no audio output, just stays silent.
#include "platform/soundplayer.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <optional>

class QIODevice;
class QSoundEffect;
class QTemporaryDir;

// Where the sound of a RIFF WAVE file lies: its format (the first 16 bytes of
// the format chunk) and its samples. `plain` when no chunk before the samples
// has an odd size, so Qt can read the file as it is.
struct WaveLayout {
    QByteArray format;
    qint64 samplesAt = 0;
    qint64 samplesSize = 0;
    bool plain = true;
};

// The layout when the device holds a complete RIFF WAVE: every chunk up to
// the samples lies inside it (odd-sized ones followed by their pad byte), a
// format chunk comes before a non-empty data chunk, and the data is whole
// blocks (frames of all channels). Qt stalls or fails on anything else.
std::optional<WaveLayout> readWaveLayout(QIODevice& device);
// The wave as a plain file: RIFF header, the 16-byte format chunk and the
// samples; empty when the device no longer holds them.
QByteArray plainWave(QIODevice& wave, const WaveLayout& layout);
// Whether the file holds a complete wave; false also when it is not a
// regular file.
bool isCompleteWave(const QString& path);

class QtSoundPlayer : public SoundPlayer {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;
    QtSoundPlayer(const QtSoundPlayer&) = delete;
    QtSoundPlayer& operator=(const QtSoundPlayer&) = delete;

    void play(const QString& fileName) override;

private:
    // A file of the wave's format and samples alone, for Qt to read; empty
    // when it cannot be made.
    QString plainCopy(QIODevice& wave, const WaveLayout& layout);

    // Plain copies of waves Qt cannot read as they are, one per effect.
    std::unique_ptr<QTemporaryDir> copies;
    int copiesMade = 0;
    // One effect per file, alive as long as the player, so a sound is never
    // cut off by its effect being destroyed.
    std::map<QString, std::unique_ptr<QSoundEffect>> effects;
    QSoundEffect* playing = nullptr;
};
