// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/factstate.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {
constexpr auto First = Outcome::RightFirstTry;
constexpr auto Retry = Outcome::RightAfterRetry;
constexpr auto Solved = Outcome::Solved;
const QDate Start(2026, 3, 2);

// An answer on the day `day` days after Start.
struct Given {
    int day;
    Outcome result = First;
    // Well within the three seconds that still count as fluent, so a bare { 4 } is a fluent first
    // try on day 4.
    int milliseconds = 900;
};

struct StateCase {
    const char* name;
    std::vector<Given> history; // in the order given
    int today; // days after Start
    FactState expected;
    // Empty if no due date is expected, as for a fact that was never asked.
    std::optional<int> due; // days after Start
};

class FactStateTest : public testing::TestWithParam<StateCase> { };

TEST_P(FactStateTest, HistoryAndTodayDecide)
{
    std::vector<FactAnswer> history;
    for (const Given& given : GetParam().history)
        history.push_back(FactAnswer { given.result, given.milliseconds, Start.addDays(given.day) });
    const FactMastery mastery = factMasteryOf(history, Start.addDays(GetParam().today));
    // Compared by name, so that a failure prints readable words instead of enum numbers.
    EXPECT_EQ(factStateText(mastery.state), factStateText(GetParam().expected));
    if (GetParam().due)
        EXPECT_EQ(mastery.due, Start.addDays(*GetParam().due));
    else
        EXPECT_FALSE(mastery.due.isValid());
}

// Fluent occasions on days 0, 1 and 4 make a fact sure until day 11.
const std::vector<Given> ThreeDays = { { 0 }, { 1 }, { 4 } };

// Takes the history by value, so ThreeDays itself stays unchanged for the other cases.
std::vector<Given> then(std::vector<Given> history, std::initializer_list<Given> more)
{
    history.insert(history.end(), more);
    return history;
}

// The due dates show the steps: fluent answers on days 0, 1, 4 and 12 set the next date 1, 3, 7
// and 14 days ahead, to days 1, 4, 11 and 26. An answer before the due date moves nothing: day 2
// leaves day 4 standing. A slow first try or a miss goes back to one day, so a miss on day 11
// needs days 12, 13 and 16 to be sure again, until day 23. Within a day a miss outweighs a right
// answer before or after it, while a slow first answer isn't mended by a quick second one.
INSTANTIATE_TEST_SUITE_P(Histories, FactStateTest,
    testing::Values(StateCase { "NeverAsked", {}, 0, FactState::New, std::nullopt },
        StateCase { "OneFluentAnswer", { { 0 } }, 0, FactState::AlmostSure, 1 },
        StateCase { "ThreeAnswersInOneRun", { { 0 }, { 0 }, { 0 } }, 0, FactState::AlmostSure, 1 },
        StateCase { "ThreeAnswersInOneRunSeenLater", { { 0 }, { 0 }, { 0 } }, 9, FactState::AlmostSure, 1 },
        StateCase { "ThreeDaysWithGrowingGaps", ThreeDays, 4, FactState::Sure, 11 },
        StateCase { "SureTheDayBeforeItIsDue", ThreeDays, 10, FactState::Sure, 11 },
        StateCase { "DueOnItsDueDate", ThreeDays, 11, FactState::Due, 11 },
        StateCase { "StillDueLongAfter", ThreeDays, 60, FactState::Due, 11 },
        StateCase { "DueFactAnsweredAgain", then(ThreeDays, { { 12 } }), 12, FactState::Sure, 26 },
        StateCase { "AnsweredAgainBeforeItIsDue", then(ThreeDays, { { 6 } }), 6, FactState::Sure, 11 },
        StateCase { "ThreeDaysInARowAreTooClose", { { 0 }, { 1 }, { 2 } }, 2, FactState::AlmostSure, 4 },
        StateCase { "ExactlyThreeSecondsIsFluent",
            { { 0, First, 3000 }, { 1, First, 3000 }, { 4, First, 3000 } }, 4, FactState::Sure, 11 },
        StateCase { "OneMillisecondTooSlow", { { 0, First, 3000 }, { 1, First, 3001 }, { 4, First, 3000 } },
            4, FactState::AlmostSure, 7 },
        StateCase { "TheDaysFirstAnswerDecides", { { 0 }, { 1, First, 8000 }, { 1 }, { 4 } }, 4,
            FactState::AlmostSure, 7 },
        StateCase { "SlowOnly", { { 0, First, 9000 } }, 0, FactState::AlmostSure, 1 },
        StateCase { "SolvedOnlyAnswer", { { 0, Solved, 5000 } }, 0, FactState::Practise, 1 },
        StateCase { "MissOnTheThirdDay", { { 0 }, { 1 }, { 4, Solved } }, 4, FactState::Practise, 5 },
        StateCase { "MissAfterAFluentAnswerTheSameDay", then(ThreeDays, { { 4, Retry } }), 4,
            FactState::Practise, 5 },
        StateCase { "RightAfterAMissTheSameDay", { { 0, Solved }, { 0 } }, 0, FactState::Practise, 1 },
        StateCase { "MissMadeGoodTheNextDay", { { 0, Solved }, { 1 } }, 1, FactState::AlmostSure, 2 },
        StateCase { "MissedWhenDueThenRightSlowly", then(ThreeDays, { { 11, Retry }, { 12, First, 5000 } }),
            12, FactState::Practise, 13 },
        StateCase { "AMissStartsOver", then(ThreeDays, { { 11, Retry }, { 12 }, { 13 }, { 16 } }), 16,
            FactState::Sure, 23 },
        StateCase { "SureButHesitantFallsBack", then(ThreeDays, { { 11, First, 5000 } }), 11,
            FactState::AlmostSure, 12 },
        StateCase { "AnswerDatedBeforeTheLastDayBelongsToIt", { { 0 }, { 1 }, { 0, Solved } }, 1,
            FactState::Practise, 2 }),
    [](const testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST(FactSchedule, AnswerByAnswerIsTheWholeHistory)
{
    // The miss on day 2 starts the steps over, then days 3, 4 and 7 are each on time (gaps of 1
    // and 3 days) and make the fact sure. The comparison thus covers a setback as well as the
    // whole climb.
    const std::vector<FactAnswer> history
        = { { First, 900, Start }, { Retry, 900, Start.addDays(2) }, { First, 900, Start.addDays(3) },
              { First, 900, Start.addDays(4) }, { First, 900, Start.addDays(7) } };
    FactSchedule schedule;
    for (qsizetype i = 0; i < qsizetype(history.size()); ++i) {
        schedule.add(history[i]);
        // Compares with a schedule made afresh from the first i + 1 answers, so a difference shows
        // at the answer that causes it and not just at the end.
        EXPECT_EQ(schedule, factScheduleOf(std::span(history).first(i + 1))) << "after answer " << i;
    }
    // Makes sure the history did reach the sure state, without which the equal schedules above
    // would prove less.
    EXPECT_TRUE(schedule.isSure());
}

TEST(FactStateText, NamesEveryState)
{
    // These words are also spoken and printed by the map, and the state comparison above needs
    // them to differ.
    EXPECT_EQ(factStateText(FactState::Sure), QStringLiteral("sicher"));
    EXPECT_EQ(factStateText(FactState::Due), QStringLiteral("fällig"));
    EXPECT_EQ(factStateText(FactState::AlmostSure), QStringLiteral("fast sicher"));
    EXPECT_EQ(factStateText(FactState::Practise), QStringLiteral("üben"));
    EXPECT_EQ(factStateText(FactState::New), QStringLiteral("neu"));
}
}
