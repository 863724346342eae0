// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test double for SoundPlayer: remembers every file name it was asked to
// play, in order, and plays nothing.
#include "platform/soundplayer.h"

#include <QString>
#include <QStringList>

class RecordingSoundPlayer : public SoundPlayer {
public:
    void play(const QString& fileName) override { played.append(fileName); }

    QStringList played;
};
