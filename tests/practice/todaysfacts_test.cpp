// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/todaysfacts.h"

#include <gtest/gtest.h>
#include <set>

namespace {
// Checks which facts are planned for today and in which order, given summaries of past answers.
// The helpers build these summaries around fixed dates, so nothing depends on the clock. The plan
// comes from todaysFacts, which draws the new facts from the generator passed in, while
// todaysTaskCount gets no generator and must still name the same size. The tests therefore compare
// the known facts by exact place, the new ones only by where they may come from, and the two sizes
// with each other.
const QDate Today(2026, 5, 13);
const QDateTime Monday(QDate(2026, 5, 11), QTime(16, 0), Qt::UTC);

constexpr Operation Mul = Operation::Multiplication;
constexpr Operation Div = Operation::Division;

// The base for the other helpers, which change only the field their group is sorted by. The due
// day is tomorrow, so a fact is not overdue unless due() moves it back, and no miss is recorded.
FactSummary summary(Operation kind, int row, int number, FactState state)
{
    FactSummary s;
    s.fact = Fact { kind, row, number };
    s.state = state;
    s.answerCount = 3;
    s.lastAnswer = Monday;
    s.meanMilliseconds = 2000;
    s.due = Today.addDays(1);
    return s;
}

// More days mean longer overdue and an earlier place: 7 X 6 row facts aside, 9 days overdue comes
// before 1 day.
FactSummary due(Operation kind, int row, int number, int daysOverdue)
{
    FactSummary s = summary(kind, row, number, FactState::Due);
    s.due = Today.addDays(-daysOverdue);
    return s;
}

// Counts back from the last answer, so 0 is the latest possible miss and comes first in its group:
// 0, then 2, then 5 days ago.
FactSummary missed(Operation kind, int row, int number, int missedDaysAgo)
{
    FactSummary s = summary(kind, row, number, FactState::Practise);
    s.lastMiss = Monday.addDays(-missedDaysAgo);
    return s;
}

// The mean time replaces the default of 2000, because the slower fact comes first: 4100 before
// 2500.
FactSummary almostSure(Operation kind, int row, int number, double ms)
{
    FactSummary s = summary(kind, row, number, FactState::AlmostSure);
    s.meanMilliseconds = ms;
    return s;
}

// Row 7 with every kind of fact, and two facts of row 3; rows 3 and 7 have
// 13 facts never asked.
const QList<FactSummary> Record = {
    almostSure(Mul, 3, 4, 2500),
    summary(Mul, 3, 5, FactState::Sure),
    summary(Mul, 7, 1, FactState::Sure),
    due(Mul, 7, 2, 1),
    missed(Mul, 7, 3, 5),
    almostSure(Mul, 7, 4, 4100),
    missed(Mul, 7, 5, 0),
    due(Mul, 7, 6, 9),
    missed(Mul, 7, 7, 2),
};

// Due facts, the longest overdue first; then the missed ones, the latest miss
// first; then the almost sure ones, the slowest first; then three never
// asked facts of the practised rows. Sure facts wait for their day.
const std::vector<Fact> KnownOrder = {
    { Mul, 7, 6 },
    { Mul, 7, 2 },
    { Mul, 7, 5 },
    { Mul, 7, 7 },
    { Mul, 7, 3 },
    { Mul, 7, 4 },
    { Mul, 3, 4 },
};

// The set repeats the facts of Record, the sure ones included, since a sure fact has been asked
// and must not turn up as new.
bool isNewOfRows3And7(const Fact& fact)
{
    const std::set<Fact> asked = { { Mul, 3, 4 }, { Mul, 3, 5 }, { Mul, 7, 1 }, { Mul, 7, 2 }, { Mul, 7, 3 },
        { Mul, 7, 4 }, { Mul, 7, 5 }, { Mul, 7, 6 }, { Mul, 7, 7 } };
    return fact.operation == Mul && (fact.row == 3 || fact.row == 7) && !asked.count(fact);
}

TEST(TodaysFacts, DueThenMissedThenAlmostSureThenAFewNew)
{
    // Only the choice of new facts is random. Ten seeds show that the known part stays the same
    // whatever is drawn.
    for (quint32 seed = 1; seed <= 10; ++seed) {
        QRandomGenerator random(seed);
        // A count of 20 is more than the record can supply, so the plan is not cut and its whole
        // length can be checked.
        const std::vector<Fact> plan = todaysFacts(Record, 20, random);
        ASSERT_EQ(plan.size(), KnownOrder.size() + NewFactsPerDay) << "seed " << seed;
        EXPECT_EQ(std::vector<Fact>(plan.begin(), plan.begin() + qsizetype(KnownOrder.size())), KnownOrder);
        // A set drops duplicates, so its size equals NewFactsPerDay only if all the new facts
        // differ.
        const std::set<Fact> newOnes(plan.begin() + qsizetype(KnownOrder.size()), plan.end());
        EXPECT_EQ(newOnes.size(), size_t(NewFactsPerDay)) << "no new fact twice";
        for (const Fact& fact : newOnes)
            EXPECT_TRUE(isNewOfRows3And7(fact)) << fact.row << " " << fact.number;
        EXPECT_EQ(todaysTaskCount(Record, 20), int(plan.size()));
    }
}

TEST(TodaysFacts, TheTaskCountCutsThePlanAndTheCountOfToday)
{
    // The full plan has 10 facts, 7 known and 3 new. The counts lie around these borders: 7 leaves
    // no room for new facts, 8 lets in one, and 11 asks for more than there are.
    for (int count : { 0, 1, 5, 7, 8, 10, 11 }) {
        QRandomGenerator random(4);
        const std::vector<Fact> plan = todaysFacts(Record, count, random);
        EXPECT_EQ(plan.size(), size_t(std::min(count, 10))) << count;
        // Stops at the shorter of the two lists: a small count ends the plan early, and from place
        // 7 on the facts are random.
        for (size_t i = 0; i < plan.size() && i < KnownOrder.size(); ++i)
            EXPECT_EQ(plan[i], KnownOrder[i]) << count;
        EXPECT_EQ(todaysTaskCount(Record, count), int(plan.size())) << count;
    }
}

struct PlanCase {
    const char* name;
    QList<FactSummary> record;
    int expectedSize;
};

class TodaysFactsOf : public testing::TestWithParam<PlanCase> { };

TEST_P(TodaysFactsOf, PlansWhatIsDueAndAFewNew)
{
    QRandomGenerator random(3);
    // The count of 10 is above every expected size in the table, so the record alone decides how
    // long the plan is.
    const std::vector<Fact> plan = todaysFacts(GetParam().record, 10, random);
    EXPECT_EQ(int(plan.size()), GetParam().expectedSize);
    EXPECT_EQ(todaysTaskCount(GetParam().record, 10), GetParam().expectedSize);
}

// Fills the row up to the last number the operation allows, so no fact of it is left to be brought
// in as new.
QList<FactSummary> wholeRowSure(Operation kind, int row)
{
    QList<FactSummary> record;
    for (int number = 1; number <= numbersInRow(kind); ++number)
        record.append(summary(kind, row, number, FactState::Sure));
    return record;
}

// In TwoNewLeft, mid(0, 8) keeps the numbers 1 to 8 and the missed 10 is added, so 9 is the only
// one never asked: one missed and one new. In the last case 11 and 10 lie beyond the numbers of
// their operations, so those records count as empty.
INSTANTIATE_TEST_SUITE_P(Records, TodaysFactsOf,
    testing::Values(PlanCase { "NoRecord", {}, 0 },
        // All sure and not due, the row complete: nothing today.
        PlanCase { "AWholeSureRow", wholeRowSure(Div, 6), 0 },
        // Sure facts bring in new ones of their rows.
        PlanCase { "TwoSureFacts",
            { summary(Div, 6, 3, FactState::Sure), summary(Div, 6, 4, FactState::Sure) }, NewFactsPerDay },
        // A row with two new facts left brings in just those.
        PlanCase { "TwoNewLeft", wholeRowSure(Mul, 4).mid(0, 8) << missed(Mul, 4, 10, 1), 1 + 1 },
        // Facts no task could pose are passed over, new ones of their rows too.
        PlanCase { "NothingThatCanBePosed", { missed(Mul, 7, 11, 0), missed(Div, 7, 10, 0) }, 0 }),
    [](const testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

TEST(TodaysFacts, BothOperationsAsPractised)
{
    const QList<FactSummary> record = {
        missed(Mul, 4, 4, 3),
        missed(Div, 8, 2, 1),
        almostSure(Mul, 100, 3, 5000),
    };
    QRandomGenerator random(8);
    const std::vector<Fact> plan = todaysFacts(record, 40, random);
    ASSERT_EQ(plan.size(), 3u + NewFactsPerDay);
    // The miss of one day before comes ahead of that of three days before, whatever the operation
    // or the place in the record. The almost sure fact follows although it is by far the slowest.
    EXPECT_EQ(plan[0], (Fact { Div, 8, 2 }));
    EXPECT_EQ(plan[1], (Fact { Mul, 4, 4 }));
    EXPECT_EQ(plan[2], (Fact { Mul, 100, 3 }));
    // Row and operation are kept as a pair, so a division of row 4 would fail even though row 4 is
    // practised in multiplication.
    const std::set<std::pair<Operation, int>> practised = { { Mul, 4 }, { Div, 8 }, { Mul, 100 } };
    for (size_t i = 3; i < plan.size(); ++i)
        EXPECT_TRUE(practised.count({ plan[i].operation, plan[i].row })) << plan[i].row;
}
}
