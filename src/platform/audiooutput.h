// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One stream of samples to the sound system, used from the player's own
// thread: opened for one format, written to (each write blocks until the
// system has taken the samples), then drained so its end is heard, or
// discarded when another sound replaces it.
#include "platform/wavefile.h"

#include <cstddef>
#include <memory>

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // False when there is no sound system to play to.
    virtual bool open(const PcmFormat& format) = 0;
    virtual bool write(const char* samples, std::size_t size) = 0;
    // Waits until what was written has been played.
    virtual void drain() = 0;
    // Drops what was written and is not yet played.
    virtual void discard() = 0;
};
