// SPDX-License-Identifier: GPL-3.0-or-later
// The sound module's entry; see soundmodule.h.
#include "platform/soundmodule.h"

#include "platform/qtsoundplayer.h"

extern "C" Q_DECL_EXPORT SoundPlayer* MakeZumoSoundPlayer()
{
    return new QtSoundPlayer;
}
