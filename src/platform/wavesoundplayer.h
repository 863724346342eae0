// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sound cues played by a thread of the player's own: play() resolves the bare
// WAV name against the working directory, queues it and returns at once.
// The thread takes the cues in turn, reads the file, opens an audio output
// for its format and writes the samples in small pieces; a newer cue stops
// the one playing between two pieces and drops what it left unplayed, so two
// never mix and every cue is started.
// Once a sound has been written whole, the output is drained and closed,
// which keeps nothing of the sound system busy between cues. A missing or
// damaged file, or no sound system, just stays silent.
#include "platform/soundplayer.h"

#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class AudioOutput;
struct PcmFormat;

class WaveSoundPlayer : public SoundPlayer {
public:
    // Opens a new output for each sound, in its format; none when no sound
    // system takes it.
    using OutputOpener = std::function<std::unique_ptr<AudioOutput>(const PcmFormat&)>;

    explicit WaveSoundPlayer(OutputOpener openOutput);
    ~WaveSoundPlayer() override;
    WaveSoundPlayer(const WaveSoundPlayer&) = delete;
    WaveSoundPlayer& operator=(const WaveSoundPlayer&) = delete;

    void play(const QString& fileName) override;

private:
    void run();
    void playFile(const QString& path);
    bool replaced();

    OutputOpener openOutput;
    std::mutex mutex;
    std::condition_variable wake;
    // Paths of the cues not yet taken by the thread; an empty one stops the
    // sound playing.
    std::deque<QString> cues;
    bool quitting = false;
    std::thread thread;
};
