// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/taskcolours.h"
#include "tempprofile.h"

#include <gtest/gtest.h>

namespace {
// Checks how TaskColours reads and writes the task colour and the custom colours in the Farben
// section of the profile. Text is put into a temporary profile and read back as colours, or
// colours are written and the file's bytes compared. Reading alone must not create the file.
class TaskColoursTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(profile.isValid()); }
    void put(const char* text) { ASSERT_TRUE(profile.put(QByteArray(text))); }

    TempProfile profile;
    TaskColours colours;
};

TEST_F(TaskColoursTest, WithoutTheSectionRedAndWhite)
{
    EXPECT_EQ(colours.readTaskColour(), (RgbColour { 255, 0, 0 }));
    for (const RgbColour& custom : colours.readCustomColours())
        EXPECT_EQ(custom, (RgbColour { 255, 255, 255 }));
    EXPECT_EQ(profile.get(), "<no file>");
}

TEST_F(TaskColoursTest, StoredComponentsCountModulo256)
{
    // Section and key names match in any case. Numbers wrap at 256, so 300 becomes 44 and 256
    // becomes 0; x counts as 0, while the missing Blue15 stays at 255.
    put("[farben]\nred=300\nGREEN=-1\nBlue=12abc\nRed0=1\nGreen0=2\nBlue0=3\n"
        "Red15=256\nGreen15=x\n");
    EXPECT_EQ(colours.readTaskColour(), (RgbColour { 44, 255, 12 }));
    const TaskColours::CustomColours custom = colours.readCustomColours();
    EXPECT_EQ(custom[0], (RgbColour { 1, 2, 3 }));
    EXPECT_EQ(custom[1], (RgbColour { 255, 255, 255 }));
    EXPECT_EQ(custom[15], (RgbColour { 0, 0, 255 }));
}

TEST_F(TaskColoursTest, WritesDecimalComponents)
{
    EXPECT_TRUE(colours.writeTaskColour({ 0, 0, 255 }));
    EXPECT_TRUE(colours.writeCustomColour(7, { 10, 20, 30 }));
    // A new file gets one section header, with the components below it in the order written.
    EXPECT_EQ(profile.get(), "[Farben]\nRed=0\nGreen=0\nBlue=255\nRed7=10\nGreen7=20\nBlue7=30\n");
    EXPECT_EQ(colours.readTaskColour(), (RgbColour { 0, 0, 255 }));
    EXPECT_EQ(colours.readCustomColours()[7], (RgbColour { 10, 20, 30 }));
}

TEST_F(TaskColoursTest, AFailedWriteIsTold)
{
    // The profile "directory" is a file, so nothing can be written there.
    ASSERT_TRUE(QFile(profile.root() + "/blocked").open(QIODevice::WriteOnly));
    IniFile::setDirectoryForTesting(profile.root() + "/blocked");
    EXPECT_FALSE(colours.writeTaskColour({ 1, 2, 3 }));
    EXPECT_FALSE(colours.writeCustomColour(0, { 1, 2, 3 }));
}
}
