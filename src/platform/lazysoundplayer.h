// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's sound player. The player and the audio libraries under it
// live in a module of their own beside the program (zumo-sound.so), loaded on
// the first cue instead of at start: loading and linking them costs the start
// of the window milliseconds and memory it need not wait for.
// Without the module the program stays silent, as on a machine without audio.
#include "platform/soundplayer.h"

#include <QString>
#include <memory>

class LazySoundPlayer : public SoundPlayer {
public:
    explicit LazySoundPlayer(QString modulePath = moduleBesideProgram());
    ~LazySoundPlayer() override;
    LazySoundPlayer(const LazySoundPlayer&) = delete;
    LazySoundPlayer& operator=(const LazySoundPlayer&) = delete;

    void play(const QString& fileName) override;
    // True once the module is loaded and its player made.
    bool hasPlayer() const { return player != nullptr; }

    // zumo-sound.so in the folder of the running program.
    static QString moduleBesideProgram();

private:
    QString moduleFile;
    bool tried = false;
    std::unique_ptr<SoundPlayer> player;
};
