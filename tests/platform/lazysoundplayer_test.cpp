// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/lazysoundplayer.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
bool MultimediaLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}
}

TEST(LazySoundPlayer, LoadsQtMultimediaOnlyWithTheFirstCue)
{
    LazySoundPlayer player(QStringLiteral(ZUMO_SOUND_MODULE));
    EXPECT_FALSE(MultimediaLoaded());
    EXPECT_FALSE(player.HasPlayer());
    // A missing file is silent, but the module is loaded for it.
    player.Play(QStringLiteral("fehlt.wav"));
    EXPECT_TRUE(player.HasPlayer());
    EXPECT_TRUE(MultimediaLoaded());
}

TEST(LazySoundPlayer, WithoutItsModuleStaysSilent)
{
    LazySoundPlayer player(QStringLiteral("/nonexistent/zumo-sound.so"));
    player.Play(QStringLiteral("hihoo.wav"));
    player.Play(QStringLiteral("hihoo.wav"));
    EXPECT_FALSE(player.HasPlayer());
}

TEST(LazySoundPlayer, LooksForItsModuleBesideTheProgram)
{
    EXPECT_TRUE(LazySoundPlayer::ModuleBesideProgram().endsWith(QStringLiteral("/zumo-sound.so")));
}
