// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sound cues: a dialog names a WAV file (bare name, relative to the working
// directory) and the player starts it and returns at once. A new cue replaces
// one still playing. Missing or damaged files and machines without audio are
// silent. Callers check the sound setting before they ask.
#include <QString>

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString& fileName) = 0;
};
