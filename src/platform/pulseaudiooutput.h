// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A playback stream to the PulseAudio server (or PipeWire's PulseAudio
// service) over PulseAudio's simple, blocking API.
#include "platform/audiooutput.h"

struct pa_simple;

class PulseAudioOutput : public AudioOutput {
public:
    PulseAudioOutput() = default;
    ~PulseAudioOutput() override;
    PulseAudioOutput(const PulseAudioOutput&) = delete;
    PulseAudioOutput& operator=(const PulseAudioOutput&) = delete;

    bool open(const PcmFormat& format) override;
    bool write(const char* samples, std::size_t size) override;
    void drain() override;
    void discard() override;

private:
    pa_simple* stream = nullptr;
};
