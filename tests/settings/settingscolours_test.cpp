// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings.h"
#include "tempprofile.h"

#include <gtest/gtest.h>

namespace {
// Checks how Settings keeps the task colour and the custom colours in the profile file. The cases
// put text into a temporary profile and read it through Settings, or write through Settings and
// compare the file's bytes. The profile member is built before the Settings that works on it.
class SettingsColoursTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(profile.isValid()); }
    void put(const char* text) { ASSERT_TRUE(profile.put(QByteArray(text))); }

    TempProfile profile;
    Settings colours;
};

TEST_F(SettingsColoursTest, WithoutTheSectionRedAndWhite)
{
    EXPECT_EQ(colours.taskColour(), (RgbColour { 255, 0, 0 }));
    for (const RgbColour& custom : colours.customColours())
        EXPECT_EQ(custom, (RgbColour { 255, 255, 255 }));
    EXPECT_EQ(profile.get(), "<no file>");
}

TEST_F(SettingsColoursTest, StoredComponentsCountModulo256)
{
    // A component is its leading number modulo 256: 300 gives 44, -1 gives 255, 12abc gives 12,
    // and x gives 0. Blue15 is absent, so it keeps the default 255.
    put("[farben]\nred=300\nGREEN=-1\nBlue=12abc\nRed0=1\nGreen0=2\nBlue0=3\n"
        "Red15=256\nGreen15=x\n");
    EXPECT_EQ(colours.taskColour(), (RgbColour { 44, 255, 12 }));
    const Settings::CustomColours custom = colours.customColours();
    EXPECT_EQ(custom[0], (RgbColour { 1, 2, 3 }));
    EXPECT_EQ(custom[1], (RgbColour { 255, 255, 255 }));
    EXPECT_EQ(custom[15], (RgbColour { 0, 0, 255 }));
}

TEST_F(SettingsColoursTest, WritesDecimalComponents)
{
    EXPECT_TRUE(colours.setTaskColour({ 0, 0, 255 }));
    EXPECT_TRUE(colours.setCustomColour(7, { 10, 20, 30 }));
    EXPECT_EQ(profile.get(), "[Farben]\nRed=0\nGreen=0\nBlue=255\nRed7=10\nGreen7=20\nBlue7=30\n");
    EXPECT_EQ(colours.taskColour(), (RgbColour { 0, 0, 255 }));
    EXPECT_EQ(colours.customColours()[7], (RgbColour { 10, 20, 30 }));
}

TEST_F(SettingsColoursTest, AFailedWriteIsTold)
{
    // The profile "directory" is a file, so nothing can be written there.
    ASSERT_TRUE(QFile(profile.root() + "/blocked").open(QIODevice::WriteOnly));
    // The Settings object already exists here, so the new directory must take effect at the time
    // of the write.
    IniFile::setDirectoryForTesting(profile.root() + "/blocked");
    EXPECT_FALSE(colours.setTaskColour({ 1, 2, 3 }));
    EXPECT_FALSE(colours.setCustomColour(0, { 1, 2, 3 }));
}
}
