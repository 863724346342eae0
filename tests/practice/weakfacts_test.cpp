// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/weakfacts.h"

#include <gtest/gtest.h>
#include <set>
#include <tuple>

namespace {
const QDateTime Monday(QDate(2026, 5, 11), QTime(16, 0), Qt::UTC);

FactSummary summary(
    Operation kind, int row, int number, FactState state, int missedDaysAgo = -1, double ms = 2000)
{
    FactSummary s;
    s.fact = Fact { kind, row, number };
    s.state = state;
    s.answerCount = 3;
    s.lastAnswer = Monday;
    if (missedDaysAgo >= 0)
        s.lastMiss = Monday.addDays(-missedDaysAgo);
    s.meanMilliseconds = ms;
    return s;
}

constexpr Operation Mul = Operation::Multiplication;
constexpr Operation Div = Operation::Division;

std::vector<std::tuple<Operation, int, int>> keysOf(const std::vector<Fact>& facts)
{
    std::vector<std::tuple<Operation, int, int>> keys;
    for (const Fact& f : facts)
        keys.emplace_back(f.operation, f.row, f.number);
    return keys;
}

// A known history of row 7 (and a fact of row 3): the missed facts come
// first, the most recent miss first; then the almost sure ones, slowest first.
TEST(WeakFacts, MissedFirstThenSlowAlmostSure)
{
    const QList<FactSummary> record = {
        summary(Mul, 3, 4, FactState::AlmostSure, -1, 2500),
        summary(Mul, 7, 2, FactState::Sure, -1, 1200),
        summary(Mul, 7, 6, FactState::Practise, 5),
        summary(Mul, 7, 7, FactState::AlmostSure, -1, 4100),
        summary(Mul, 7, 8, FactState::Practise, 0),
        summary(Mul, 7, 9, FactState::Practise, 2),
    };
    QRandomGenerator random(9);
    const std::vector<Fact> plan = weakFacts(record, 10, random);
    ASSERT_EQ(plan.size(), 10u);
    const std::vector<Fact> expected = {
        { Operation::Multiplication, 7, 8 },
        { Operation::Multiplication, 7, 9 },
        { Operation::Multiplication, 7, 6 },
        { Operation::Multiplication, 7, 7 },
        { Operation::Multiplication, 3, 4 },
    };
    EXPECT_EQ(keysOf({ plan.begin(), plan.begin() + 5 }), keysOf(expected));
    // Then the never asked facts of rows 3 and 7: 18 of them, a count of 10 takes 5.
    for (size_t i = 5; i < plan.size(); ++i) {
        EXPECT_EQ(plan[i].operation, Operation::Multiplication);
        EXPECT_TRUE(plan[i].row == 3 || plan[i].row == 7);
        EXPECT_FALSE(
            plan[i].row == 7 && (plan[i].number == 2 || (plan[i].number >= 6 && plan[i].number <= 9)));
        EXPECT_FALSE(plan[i].row == 3 && plan[i].number == 4);
    }
    const auto keys = keysOf(plan);
    EXPECT_EQ(std::set(keys.begin(), keys.end()).size(), plan.size()) << "no fact twice";
}

// The groups follow each other: the never asked facts of the practised rows,
// then the rest of those rows (sure ones too), then the small table of the
// operations practised, only division here.
TEST(WeakFacts, NeverAskedOfPractisedRowsThenTheRestOfTheOperation)
{
    const QList<FactSummary> record = {
        summary(Div, 6, 3, FactState::Sure, -1, 900),
        summary(Div, 6, 4, FactState::Sure, -1, 900),
    };
    QRandomGenerator random(2);
    const std::vector<Fact> plan = weakFacts(record, 30, random);
    ASSERT_EQ(plan.size(), 30u);
    for (size_t i = 0; i < plan.size(); ++i) {
        EXPECT_EQ(plan[i].operation, Operation::Division) << i;
        if (i < 7)
            EXPECT_TRUE(plan[i].row == 6 && plan[i].number != 3 && plan[i].number != 4) << i;
        else if (i < 9)
            EXPECT_TRUE(plan[i].row == 6 && (plan[i].number == 3 || plan[i].number == 4)) << i;
        else
            EXPECT_NE(plan[i].row, 6) << i;
    }
}

TEST(WeakFacts, MoreTasksThanFactsStartOverWithTheWeakest)
{
    const QList<FactSummary> record = { summary(Mul, 2, 3, FactState::Practise, 1) };
    QRandomGenerator random(5);
    const std::vector<Fact> plan = weakFacts(record, 250, random);
    ASSERT_EQ(plan.size(), 250u);
    EXPECT_EQ(plan[0], (Fact { Operation::Multiplication, 2, 3 }));
    // Row 1..10 of multiplication: 100 distinct facts, then from the top again.
    EXPECT_EQ(plan[100], plan[0]);
    EXPECT_EQ(plan[201], plan[1]);
}

TEST(WeakFacts, NoRecordOrNoCountPlansNothing)
{
    QRandomGenerator random(1);
    EXPECT_TRUE(weakFacts({}, 10, random).empty());
    EXPECT_TRUE(weakFacts({ summary(Mul, 7, 8, FactState::Practise, 0) }, 0, random).empty());
    // Facts no task could pose are passed over, and a record of only those is none.
    EXPECT_TRUE(weakFacts(
        { summary(Mul, 7, 11, FactState::Practise, 0), summary(Div, 7, 10, FactState::Practise, 0) }, 10,
        random)
                    .empty());
}

TEST(WeakFacts, BothOperationsAsPractised)
{
    const QList<FactSummary> record = {
        summary(Mul, 4, 4, FactState::Practise, 3),
        summary(Div, 8, 2, FactState::Practise, 1),
        summary(Mul, 100, 3, FactState::AlmostSure, -1, 5000),
    };
    QRandomGenerator random(8);
    const std::vector<Fact> plan = weakFacts(record, 40, random);
    EXPECT_EQ(plan[0], (Fact { Operation::Division, 8, 2 }));
    EXPECT_EQ(plan[1], (Fact { Operation::Multiplication, 4, 4 }));
    EXPECT_EQ(plan[2], (Fact { Operation::Multiplication, 100, 3 }));
    std::set<std::pair<Operation, int>> rows;
    for (size_t i = 3; i < 3 + 9 + 9 + 8; ++i)
        rows.insert({ plan[i].operation, plan[i].row });
    const std::set<std::pair<Operation, int>> practised = { { Operation::Multiplication, 4 },
        { Operation::Division, 8 }, { Operation::Multiplication, 100 } };
    EXPECT_EQ(rows, practised);
}
}
