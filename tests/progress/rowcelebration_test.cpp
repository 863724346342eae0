// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/rowcelebration.h"

#include <gtest/gtest.h>

namespace {
// Checks which rows earn a cheer after a run and how the cheer is worded. Each row case pairs fact
// summaries with the rows practised in the run, and a row is expected back only if it was
// practised and its facts are all sure or due.
constexpr Operation Mul = Operation::Multiplication;
constexpr Operation Div = Operation::Division;

// Every fact of the row in `state`, but `other` for the number `odd` (0: none).
QList<FactSummary> row(
    Operation kind, int row, FactState state, int odd = 0, FactState other = FactState::New)
{
    QList<FactSummary> facts;
    for (int number = 1; number <= numbersInRow(kind); ++number) {
        FactSummary summary;
        summary.fact = Fact { kind, row, number };
        // Numbers start at 1, so an odd of 0 matches none and the row stays uniform.
        summary.state = number == odd ? other : state;
        // Facts never asked are left out instead of being listed as New. So row(Mul, 7, Sure, 10)
        // gives nine summaries, and the missing tenth must keep the row from counting as whole.
        if (summary.state != FactState::New)
            facts.append(summary);
    }
    return facts;
}

struct RowCase {
    const char* name;
    QList<FactSummary> summaries;
    // A row that is wholly sure but absent here gets no cheer, as "NotPractisedInTheRun" shows.
    std::set<FactRow> practised;
    QList<FactRow> expected;
};

class WholeSureRows : public testing::TestWithParam<RowCase> { };

TEST_P(WholeSureRows, AreTheRowsOfTheRunWithEveryFactSure)
{
    EXPECT_EQ(wholeSureRows(GetParam().summaries, GetParam().practised), GetParam().expected);
}

// In "DivisionOfNine" both rows 7 have nine sure summaries, which completes division but not
// multiplication.
INSTANTIATE_TEST_SUITE_P(Cases, WholeSureRows,
    testing::Values(RowCase { "AllSure", row(Mul, 7, FactState::Sure), { { Mul, 7 } }, { { Mul, 7 } } },
        RowCase { "DueCountsAsSure", row(Mul, 7, FactState::Sure, 3, FactState::Due), { { Mul, 7 } },
            { { Mul, 7 } } },
        RowCase {
            "OneAlmostSure", row(Mul, 7, FactState::Sure, 3, FactState::AlmostSure), { { Mul, 7 } }, {} },
        RowCase { "OneNeverAsked", row(Mul, 7, FactState::Sure, 10), { { Mul, 7 } }, {} },
        RowCase { "NotPractisedInTheRun", row(Mul, 7, FactState::Sure), { { Mul, 8 } }, {} },
        // Division rows have nine facts; the same row number of the other
        // operation is a row of its own.
        RowCase { "DivisionOfNine", row(Div, 7, FactState::Sure) + row(Mul, 7, FactState::Sure, 10),
            { { Div, 7 }, { Mul, 7 } }, { { Div, 7 } } },
        RowCase { "TwoRows", row(Mul, 3, FactState::Sure) + row(Mul, 12, FactState::Sure),
            { { Mul, 3 }, { Mul, 12 } }, { { Mul, 3 }, { Mul, 12 } } }),
    [](const testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

TEST(RowSureText, CheersTheChildByName)
{
    EXPECT_EQ(
        rowSureText(QStringLiteral("Lena"), { Mul, 7 }), QStringLiteral("Super, Lena! Die 7er-Reihe sitzt!"));
    EXPECT_EQ(rowSureText(QStringLiteral("Jonas"), { Div, 12 }),
        QStringLiteral("Super, Jonas! Die 12er-Reihe beim Teilen sitzt!"));
    // Without a name the comma goes too.
    EXPECT_EQ(rowSureText(QString(), { Mul, 100 }), QStringLiteral("Super! Die 100er-Reihe sitzt!"));
}
}
