// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one entry of the sound module (zumo-sound.so): a function that makes a
// new sound player, owned by the caller, that plays through PulseAudio or,
// where no PulseAudio server answers, through ALSA.
#include "platform/soundplayer.h"

inline constexpr const char* SoundModuleFileName = "zumo-sound.so";
inline constexpr const char* SoundModuleFactoryName = "MakeZumoSoundPlayer";
using SoundModuleFactory = SoundPlayer* (*)();
