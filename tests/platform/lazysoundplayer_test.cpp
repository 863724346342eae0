// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/lazysoundplayer.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
// Checks that LazySoundPlayer maps the audio library into the process no earlier than the first
// play call, read from /proc/self/maps, and that a module that cannot be loaded leaves it without
// a player.
bool audioLibrariesLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libpulse-simple");
}
}

TEST(LazySoundPlayer, LoadsTheAudioLibrariesOnlyWithTheFirstCue)
{
    LazySoundPlayer player(QStringLiteral(ZUMO_SOUND_MODULE));
    // Holds only while nothing else in this process has loaded the library before.
    EXPECT_FALSE(audioLibrariesLoaded());
    EXPECT_FALSE(player.hasPlayer());
    // A missing file is silent, but the module is loaded for it.
    player.play(QStringLiteral("fehlt.wav"));
    EXPECT_TRUE(player.hasPlayer());
    EXPECT_TRUE(audioLibrariesLoaded());
}

TEST(LazySoundPlayer, WithoutItsModuleStaysSilent)
{
    LazySoundPlayer player(QStringLiteral("/nonexistent/zumo-sound.so"));
    player.play(QStringLiteral("hihoo.wav"));
    // A second cue after the failed load must return just as quietly.
    player.play(QStringLiteral("hihoo.wav"));
    EXPECT_FALSE(player.hasPlayer());
}

TEST(LazySoundPlayer, LooksForItsModuleBesideTheProgram)
{
    EXPECT_TRUE(LazySoundPlayer::moduleBesideProgram().endsWith(QStringLiteral("/zumo-sound.so")));
}
