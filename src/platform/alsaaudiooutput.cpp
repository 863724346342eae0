// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/alsaaudiooutput.h"

#include <QLibrary>
#include <alsa/asoundlib.h>
#include <optional>

namespace {
// ALSA is loaded only when a cue finds no PulseAudio server: most desktops
// have one, and the library costs a quarter of a megabyte once loaded.
struct Alsa {
    decltype(&snd_pcm_open) open = nullptr;
    decltype(&snd_pcm_set_params) setParams = nullptr;
    decltype(&snd_pcm_writei) writei = nullptr;
    decltype(&snd_pcm_recover) recover = nullptr;
    decltype(&snd_pcm_drain) drain = nullptr;
    decltype(&snd_pcm_drop) drop = nullptr;
    decltype(&snd_pcm_prepare) prepare = nullptr;
    decltype(&snd_pcm_close) close = nullptr;
};

template <class Function> bool resolve(QLibrary& library, Function& function, const char* name)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

// The library's functions; none when it is not installed. Loaded once, and
// never unloaded, like the sound module itself.
const Alsa* alsa()
{
    static const std::optional<Alsa> Loaded = []() -> std::optional<Alsa> {
        QLibrary library(QStringLiteral("asound"), 2);
        Alsa functions;
        if (resolve(library, functions.open, "snd_pcm_open")
            && resolve(library, functions.setParams, "snd_pcm_set_params")
            && resolve(library, functions.writei, "snd_pcm_writei")
            && resolve(library, functions.recover, "snd_pcm_recover")
            && resolve(library, functions.drain, "snd_pcm_drain")
            && resolve(library, functions.drop, "snd_pcm_drop")
            && resolve(library, functions.prepare, "snd_pcm_prepare")
            && resolve(library, functions.close, "snd_pcm_close"))
            return functions;
        return std::nullopt;
    }();
    return Loaded ? &*Loaded : nullptr;
}

snd_pcm_format_t alsaFormat(SampleEncoding encoding)
{
    switch (encoding) {
    case SampleEncoding::Unsigned8:
        return SND_PCM_FORMAT_U8;
    case SampleEncoding::Signed16:
        return SND_PCM_FORMAT_S16_LE;
    case SampleEncoding::Signed24:
        return SND_PCM_FORMAT_S24_3LE;
    case SampleEncoding::Signed32:
        return SND_PCM_FORMAT_S32_LE;
    case SampleEncoding::Float32:
        return SND_PCM_FORMAT_FLOAT_LE;
    case SampleEncoding::ALaw:
        return SND_PCM_FORMAT_A_LAW;
    case SampleEncoding::MuLaw:
        return SND_PCM_FORMAT_MU_LAW;
    }
    return SND_PCM_FORMAT_UNKNOWN;
}
}

AlsaAudioOutput::~AlsaAudioOutput()
{
    if (device)
        alsa()->close(device);
}

bool AlsaAudioOutput::open(const PcmFormat& format)
{
    if (!alsa() || alsa()->open(&device, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) {
        device = nullptr;
        return false;
    }
    bytesPerFrame = format.bytesPerFrame();
    // Resampled where the device needs it; 50 ms of buffer, as for PulseAudio.
    return alsa()->setParams(device, alsaFormat(format.encoding), SND_PCM_ACCESS_RW_INTERLEAVED,
               unsigned(format.channels), unsigned(format.sampleRate), 1, 50'000)
        == 0;
}

bool AlsaAudioOutput::write(const char* samples, std::size_t size)
{
    snd_pcm_uframes_t frames = size / std::size_t(bytesPerFrame);
    bool recovered = false;
    while (frames > 0) {
        const snd_pcm_sframes_t written = alsa()->writei(device, samples, frames);
        // An underrun or a suspended device is recovered from once per write.
        if (written < 0) {
            if (recovered || alsa()->recover(device, int(written), 1) < 0)
                return false;
            recovered = true;
            continue;
        }
        samples += written * bytesPerFrame;
        frames -= snd_pcm_uframes_t(written);
    }
    return true;
}

void AlsaAudioOutput::drain()
{
    alsa()->drain(device);
}

void AlsaAudioOutput::discard()
{
    alsa()->drop(device);
    alsa()->prepare(device);
}
