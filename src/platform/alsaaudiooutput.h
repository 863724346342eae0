// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A playback stream to ALSA's default device, for systems without a
// PulseAudio server.
#include "platform/audiooutput.h"

struct _snd_pcm;

class AlsaAudioOutput : public AudioOutput {
public:
    AlsaAudioOutput() = default;
    ~AlsaAudioOutput() override;
    AlsaAudioOutput(const AlsaAudioOutput&) = delete;
    AlsaAudioOutput& operator=(const AlsaAudioOutput&) = delete;

    bool open(const PcmFormat& format) override;
    bool write(const char* samples, std::size_t size) override;
    void drain() override;
    void discard() override;

private:
    _snd_pcm* device = nullptr;
    int bytesPerFrame = 0;
};
