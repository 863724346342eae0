// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/factstate.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
constexpr auto First = Outcome::RightFirstTry;
constexpr auto Retry = Outcome::RightAfterRetry;
constexpr auto Solved = Outcome::Solved;

struct StateCase {
    const char* name;
    std::vector<FactAnswer> history; // oldest first
    FactState expected;
};

class FactStateTest : public testing::TestWithParam<StateCase> { };

TEST_P(FactStateTest, LastThreeAnswersDecide)
{
    EXPECT_EQ(factStateOf(GetParam().history), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Histories, FactStateTest,
    testing::Values(StateCase { "NeverAsked", {}, FactState::New },
        StateCase { "OneFastRight", { { First, 900 } }, FactState::AlmostSure },
        StateCase { "TwoFastRight", { { First, 900 }, { First, 1200 } }, FactState::AlmostSure },
        StateCase { "ThreeFastRight", { { First, 900 }, { First, 1200 }, { First, 2500 } }, FactState::Sure },
        StateCase { "ExactlyThreeSecondsIsFast", { { First, 3000 }, { First, 3000 }, { First, 3000 } },
            FactState::Sure },
        StateCase { "OneMillisecondTooSlow", { { First, 3000 }, { First, 3001 }, { First, 3000 } },
            FactState::AlmostSure },
        StateCase { "ThreeRightOneSlow", { { First, 8000 }, { First, 1000 }, { First, 1000 } },
            FactState::AlmostSure },
        StateCase { "RetriedLast", { { First, 900 }, { First, 900 }, { Retry, 900 } }, FactState::Practise },
        StateCase { "SolvedOnlyAnswer", { { Solved, 5000 } }, FactState::Practise },
        StateCase {
            "RetryThirdFromLast", { { Retry, 900 }, { First, 900 }, { First, 900 } }, FactState::Practise },
        StateCase { "OldMissForgotten", { { Solved, 900 }, { First, 900 }, { First, 900 }, { First, 900 } },
            FactState::Sure },
        StateCase { "OldSlowForgotten", { { First, 9000 }, { First, 900 }, { First, 900 }, { First, 900 } },
            FactState::Sure },
        StateCase { "MissAmongMany", { { First, 900 }, { First, 900 }, { First, 900 }, { Solved, 900 } },
            FactState::Practise },
        StateCase { "SlowAndRetried", { { First, 9000 }, { Retry, 900 } }, FactState::Practise }),
    [](const testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });
}

namespace {
TEST(FactStateText, NamesEveryState)
{
    EXPECT_EQ(factStateText(FactState::Sure), QStringLiteral("sicher"));
    EXPECT_EQ(factStateText(FactState::AlmostSure), QStringLiteral("fast sicher"));
    EXPECT_EQ(factStateText(FactState::Practise), QStringLiteral("üben"));
    EXPECT_EQ(factStateText(FactState::New), QStringLiteral("neu"));
}
}
