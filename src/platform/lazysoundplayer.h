// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's sound player. Qt Multimedia and the audio libraries under it
// live in a module of their own beside the program (zumo-sound.so), loaded on
// the first cue instead of at start: loading and linking them costs the start
// of the window several milliseconds and megabytes it need not wait for.
// Without the module the program stays silent, as on a machine without audio.
#include "platform/soundplayer.h"

#include <QString>
#include <memory>

class LazySoundPlayer : public SoundPlayer {
public:
    explicit LazySoundPlayer(QString modulePath = ModuleBesideProgram());
    ~LazySoundPlayer() override;
    LazySoundPlayer(const LazySoundPlayer&) = delete;
    LazySoundPlayer& operator=(const LazySoundPlayer&) = delete;

    void Play(const QString& fileName) override;
    // True once the module is loaded and its player made.
    bool HasPlayer() const { return Player != nullptr; }

    // zumo-sound.so in the folder of the running program.
    static QString ModuleBesideProgram();

private:
    QString ModulePath;
    bool Tried = false;
    std::unique_ptr<SoundPlayer> Player;
};
