// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one entry of the sound module (zumo-sound.so): a function that makes a
// new sound player over Qt Multimedia, owned by the caller.
#include "platform/soundplayer.h"

inline constexpr const char* SoundModuleFileName = "zumo-sound.so";
inline constexpr const char* SoundModuleFactoryName = "MakeZumoSoundPlayer";
using SoundModuleFactory = SoundPlayer* (*)();
