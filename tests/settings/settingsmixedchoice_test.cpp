// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings.h"

#include "tempprofile.h"

#include <gtest/gtest.h>

namespace {
// Checks that a MixedChoice survives the way through the profile file without disturbing other
// sections, and that untidy stored values are cleaned up on reading. Separate Settings objects
// write and read, so the file carries the value.
TEST(SettingsMixedChoice, WrittenChoiceIsReadBackAndOtherSectionsStay)
{
    TempProfile profile;
    ASSERT_TRUE(profile.put("[Parameter]\r\nAnzahl=10\r\n"));
    const MixedChoice choice { { 3, 7, 12, 20 }, false, true };
    ASSERT_TRUE(Settings().setMixedChoice(choice));
    EXPECT_EQ(Settings().mixedChoice(), choice);
    const QByteArray bytes = profile.get();
    EXPECT_TRUE(bytes.contains("[Parameter]\r\nAnzahl=10\r\n"));
    EXPECT_TRUE(bytes.contains("[Gemischt]"));
    EXPECT_TRUE(bytes.contains("Reihen=3,7,12,20"));
}

TEST(SettingsMixedChoice, StoredValuesAreCleanedUp)
{
    struct Case {
        const char* file;
        MixedChoice expected;
    };
    // From 12, 3,3,0,21,-4,x,,7 remain 3, 7 and 12: sorted, without the repeat, the out-of-range
    // numbers and the non-numbers. Absent flags read as true and false.
    const Case cases[] = {
        { "", { {}, true, false } },
        { "[Gemischt]\r\nReihen=12, 3,3,0,21,-4,x,,7\r\nMalnehmen=0\r\nTeilen=1\r\n",
            { { 3, 7, 12 }, false, true } },
        { "[gemischt]\r\nreihen=5\r\n", { { 5 }, true, false } },
    };
    for (const Case& c : cases) {
        TempProfile profile;
        ASSERT_TRUE(profile.put(c.file));
        EXPECT_EQ(Settings().mixedChoice(), c.expected) << c.file;
    }
}
}
