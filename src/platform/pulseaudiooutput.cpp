// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pulseaudiooutput.h"

#include <pulse/simple.h>

namespace {
// The wave formats are little-endian, hence the LE variants; Signed24 is three packed bytes a
// sample. A value outside the enum gives PA_SAMPLE_INVALID, with which pa_simple_new fails, so
// open() returns false.
pa_sample_format_t pulseFormat(SampleEncoding encoding)
{
    switch (encoding) {
    case SampleEncoding::Unsigned8:
        return PA_SAMPLE_U8;
    case SampleEncoding::Signed16:
        return PA_SAMPLE_S16LE;
    case SampleEncoding::Signed24:
        return PA_SAMPLE_S24LE;
    case SampleEncoding::Signed32:
        return PA_SAMPLE_S32LE;
    case SampleEncoding::Float32:
        return PA_SAMPLE_FLOAT32LE;
    case SampleEncoding::ALaw:
        return PA_SAMPLE_ALAW;
    case SampleEncoding::MuLaw:
        return PA_SAMPLE_ULAW;
    }
    return PA_SAMPLE_INVALID;
}
}

PulseAudioOutput::~PulseAudioOutput()
{
    // Null when open() was not called or failed; pa_simple_free must not be given null.
    if (stream)
        pa_simple_free(stream);
}

bool PulseAudioOutput::open(const PcmFormat& format)
{
    const pa_sample_spec sampleFormat { pulseFormat(format.encoding), uint32_t(format.sampleRate),
        uint8_t(format.channels) };
    // A short buffer (50 ms), so a sound that replaces another is heard at once.
    const uint32_t bytes = uint32_t(format.bytesPerFrame()) * uint32_t(format.sampleRate) / 20;
    // Only the target length is set; -1 leaves the other fields to the server. For 44100 Hz 16-bit
    // stereo it is 4 * 44100 / 20 = 8820 bytes.
    const pa_buffer_attr buffer { uint32_t(-1), bytes, uint32_t(-1), uint32_t(-1), uint32_t(-1) };
    stream = pa_simple_new(
        nullptr, "Zumo", PA_STREAM_PLAYBACK, nullptr, "Zumo", &sampleFormat, nullptr, &buffer, nullptr);
    return stream != nullptr;
}

// Blocks while the buffer is full, and needs a successful open() first.
bool PulseAudioOutput::write(const char* samples, std::size_t size)
{
    return pa_simple_write(stream, samples, size, nullptr) == 0;
}

// Waits until everything written has been played, whereas discard() drops what is still queued.
void PulseAudioOutput::drain()
{
    pa_simple_drain(stream, nullptr);
}

void PulseAudioOutput::discard()
{
    pa_simple_flush(stream, nullptr);
}
