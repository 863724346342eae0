// SPDX-License-Identifier: GPL-3.0-or-later
// The sound module's entry; see soundmodule.h.
#include "platform/soundmodule.h"

#include "platform/alsaaudiooutput.h"
#include "platform/pulseaudiooutput.h"
#include "platform/wavesoundplayer.h"

namespace {
template <class Output> std::unique_ptr<AudioOutput> opened(const PcmFormat& format)
{
    auto output = std::make_unique<Output>();
    // A failed output is destroyed on return, before another is tried.
    if (!output->open(format))
        return nullptr;
    return output;
}

std::unique_ptr<AudioOutput> openSystemOutput(const PcmFormat& format)
{
    if (std::unique_ptr<AudioOutput> pulse = opened<PulseAudioOutput>(format))
        return pulse;
    // Null when this fails too, so the caller must check the result.
    return opened<AlsaAudioOutput>(format);
}
}

// C linkage keeps the name unmangled, so it can be looked up as SoundModuleFactoryName.
extern "C" Q_DECL_EXPORT SoundPlayer* MakeZumoSoundPlayer()
{
    return new WaveSoundPlayer(openSystemOutput);
}
