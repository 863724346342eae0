// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sound cues over Qt Multimedia: a bare WAV name is resolved against the
// working directory, loaded once into a QSoundEffect that this player keeps,
// and started without waiting. Starting a cue stops the one playing, so two
// never mix. A missing or damaged file, or no audio output, just stays silent.
#include "platform/soundplayer.h"

#include <QString>
#include <map>
#include <memory>

class QSoundEffect;

// True when the file is a RIFF WAVE whose chunks all lie inside the file,
// with even-sized chunks and a format chunk before a non-empty data chunk:
// the files the player hands to Qt, which stalls on others.
bool IsCompleteWave(const QString& path);

class QtSoundPlayer : public SoundPlayer {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;
    QtSoundPlayer(const QtSoundPlayer&) = delete;
    QtSoundPlayer& operator=(const QtSoundPlayer&) = delete;

    void Play(const QString& fileName) override;

private:
    // One effect per file, alive as long as the player, so a sound is never
    // cut off by its effect being destroyed.
    std::map<QString, std::unique_ptr<QSoundEffect>> effects;
    QSoundEffect* playing = nullptr;
};
