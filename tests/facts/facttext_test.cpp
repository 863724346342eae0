// SPDX-License-Identifier: GPL-3.0-or-later
#include "facts/facttext.h"

#include <gtest/gtest.h>

namespace {
// Pins down how a Fact is written in each place that shows or speaks it, and how signs in finished
// texts become words. A table feeds factText with fact and format pairs, while spokenSigns is
// given whole strings and has to tell arithmetic signs from ordinary punctuation. The numbers
// behind the texts, such as row lengths and results, are checked separately.
constexpr Operation Mul = Operation::Multiplication;
constexpr Operation Div = Operation::Division;

struct TextCase {
    Fact fact;
    FactFormat format;
    const char* text;
};

class FactTextTable : public testing::TestWithParam<TextCase> { };

TEST_P(FactTextTable, WritesTheFactAsEachPlaceShowsIt)
{
    EXPECT_EQ(factText(GetParam().fact, GetParam().format), GetParam().text);
}

// A fact lists its row before its number, but a multiplication is written number first: row 7,
// number 8 gives 8 X 7. A division starts with the product, 7 * 8 = 56. Task and Spoken stop
// before the result and keep a trailing space, so that an answer can be appended directly.
INSTANTIATE_TEST_SUITE_P(Formats, FactTextTable,
    testing::Values(TextCase { { Mul, 7, 8 }, FactFormat::Task, "8 X 7 = " },
        TextCase { { Div, 7, 8 }, FactFormat::Task, "56 / 7 = " },
        TextCase { { Div, 1000, 9 }, FactFormat::Task, "9000 / 1000 = " },
        TextCase { { Mul, 7, 8 }, FactFormat::Spoken, "8 mal 7 ist gleich " },
        TextCase { { Div, 7, 8 }, FactFormat::Spoken, "56 geteilt durch 7 ist gleich " },
        TextCase { { Mul, 12, 10 }, FactFormat::Card, "10 X 12" },
        TextCase { { Div, 12, 10 }, FactFormat::Card, "120 : 12" },
        TextCase { { Mul, 7, 3 }, FactFormat::TableLine, "3 X 7 = 21" },
        TextCase { { Div, 7, 3 }, FactFormat::TableLine, "21 : 7 = 3" },
        TextCase { { Mul, 7, 8 }, FactFormat::Map, "8 \u00d7 7" },
        TextCase { { Mul, 7, 8 }, FactFormat::Words, "8 mal 7" },
        TextCase { { Div, 3, 6 }, FactFormat::Words, "18 geteilt durch 3" },
        TextCase { { Div, 7, 8 }, FactFormat::Map, "56 : 7" }));

TEST(FactText, NamesTheOperationAsTheExportDoes)
{
    // The words are C strings, so their characters are compared; EXPECT_EQ would compare the
    // pointers.
    EXPECT_STREQ(operationWord(Mul), "mal");
    EXPECT_STREQ(operationWord(Div), "geteilt");
}

TEST(Fact, RowsHaveTheirNumbersAndResults)
{
    EXPECT_EQ(numbersInRow(Mul), 10);
    EXPECT_EQ(numbersInRow(Div), 9);
    EXPECT_EQ(factResult(Fact { Mul, 13, 6 }), 78);
    // In a division the number is itself the result: 78 / 13 = 6.
    EXPECT_EQ(factResult(Fact { Div, 13, 6 }), 6);
    // Stored values of the record and the settings.
    EXPECT_EQ(static_cast<int>(Div), 1);
    EXPECT_EQ(static_cast<int>(Outcome::Solved), 2);
}
}

TEST(SpokenSigns, HintsCardsAndMenuHintsSaySignsAsWords)
{
    const struct {
        const char* shown;
        const char* spoken;
    } cases[] = {
        { "8 X 7 = 56: 5 X 7 = 35, 3 X 7 = 21, zusammen 56",
            "8 mal 7 ist gleich 56: 5 mal 7 ist gleich 35, 3 mal 7 ist gleich 21, zusammen 56" },
        { "56 / 7 = 8, denn 8 X 7 = 56", "56 geteilt durch 7 ist gleich 8, denn 8 mal 7 ist gleich 56" },
        { "18 : 3", "18 geteilt durch 3" },
        { "7 X 7", "7 mal 7" },
        // Numbers alone and signs without their spaces stay as they are.
        { "49", "49" },
        { "X-Beine", "X-Beine" },
        // The menus' hints: a small "x", and a colon after a word is no sign.
        { "Beispiel : 2 x 1 = 2", "Beispiel : 2 mal 1 ist gleich 2" },
        { "Beispiel: 200 : 100 = 2", "Beispiel: 200 geteilt durch 100 ist gleich 2" },
        { "Zahlenmemory 1x1", "Zahlenmemory 1x1" },
        { "a = b", "a = b" },
    };
    // A sign is replaced only between numbers. In "Beispiel : 2 x 1 = 2" the colon follows a word
    // and stays, while the x and the equals sign are spoken.
    for (const auto& c : cases)
        EXPECT_EQ(spokenSigns(c.shown), c.spoken) << c.shown;
}
