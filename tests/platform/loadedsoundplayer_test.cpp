// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/loadedsoundplayer.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
// Uses the process's own memory map to show that LoadedSoundPlayer brings in Qt Multimedia with
// the first Play and not with its construction, and that a missing module leaves it without a
// player.
bool MultimediaLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}
}

TEST(LoadedSoundPlayer, LoadsQtMultimediaOnlyWithTheFirstCue)
{
    LoadedSoundPlayer player(QStringLiteral(ZUMO_SOUND_MODULE));
    // Would fail if the test program itself were linked against Qt Multimedia.
    EXPECT_FALSE(MultimediaLoaded());
    EXPECT_FALSE(player.HasPlayer());
    // A missing file is silent, but the module is loaded for it.
    player.Play(QStringLiteral("fehlt.wav"));
    EXPECT_TRUE(player.HasPlayer());
    EXPECT_TRUE(MultimediaLoaded());
}

TEST(LoadedSoundPlayer, WithoutItsModuleStaysSilent)
{
    LoadedSoundPlayer player(QStringLiteral("/nonexistent/zumo-sound.so"));
    player.Play(QStringLiteral("hihoo.wav"));
    // Plays again after the load has failed once.
    player.Play(QStringLiteral("hihoo.wav"));
    EXPECT_FALSE(player.HasPlayer());
}

TEST(LoadedSoundPlayer, LooksForItsModuleBesideTheProgram)
{
    EXPECT_TRUE(LoadedSoundPlayer::ModuleBesideProgram().endsWith(QStringLiteral("/zumo-sound.so")));
}
