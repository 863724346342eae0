// SPDX-License-Identifier: GPL-3.0-or-later
#include "facts/facttext.h"

#include <gtest/gtest.h>

namespace {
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
    EXPECT_STREQ(operationWord(Mul), "mal");
    EXPECT_STREQ(operationWord(Div), "geteilt");
}

TEST(Fact, RowsHaveTheirNumbersAndResults)
{
    EXPECT_EQ(numbersInRow(Mul), 10);
    EXPECT_EQ(numbersInRow(Div), 9);
    EXPECT_EQ(factResult(Fact { Mul, 13, 6 }), 78);
    EXPECT_EQ(factResult(Fact { Div, 13, 6 }), 6);
    // Stored values of the record and the settings.
    EXPECT_EQ(static_cast<int>(Div), 1);
    EXPECT_EQ(static_cast<int>(Outcome::Solved), 2);
}
}
