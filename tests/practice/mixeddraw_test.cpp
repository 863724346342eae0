// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/mixeddraw.h"

#include <gtest/gtest.h>
#include <map>
#include <tuple>

namespace {
using Key = std::tuple<int, int, int>;

// Joins operation, row and number into one ordered value that a std::map can take as key. Facts
// that differ in the operation alone, such as multiplying and dividing with row 3 and number 4,
// stay apart.
Key keyOf(const Fact& fact)
{
    return { int(fact.operation), fact.row, fact.number };
}

TEST(ChosenFacts, EveryNumberOfEveryChosenRowForTheChosenOperations)
{
    struct Case {
        MixedChoice choice;
        size_t count;
    };
    // A row gives 10 facts for multiplication and 9 for division, so rows 3 and 12 give 20, 18 or
    // 38. Without rows, or without an operation, nothing comes out.
    const Case cases[] = {
        { { { 3, 12 }, true, false }, 20 },
        { { { 3, 12 }, false, true }, 18 },
        { { { 3, 12 }, true, true }, 38 },
        { { {}, true, true }, 0 },
        { { { 7 }, false, false }, 0 },
    };
    for (const Case& c : cases) {
        const std::vector<Fact> facts = chosenFacts(c.choice);
        EXPECT_EQ(facts.size(), c.count);
        EXPECT_EQ(c.choice.isComplete(), c.count > 0);
        std::map<Key, int> seen;
        for (const Fact& fact : facts) {
            EXPECT_TRUE(std::count(c.choice.rows.begin(), c.choice.rows.end(), fact.row));
            EXPECT_GE(fact.number, 1);
            EXPECT_LE(fact.number, fact.operation == Operation::Division ? 9 : 10);
            // With both operations, two rows hold 10 + 9 facts each, so 38 different facts within
            // the limits above leave no number out.
            EXPECT_EQ(++seen[keyOf(fact)], 1) << "a fact twice";
        }
    }
}

// Over many runs and counts: every fact drawn as often as any other, give or
// take one, and never the same fact twice in a row.
TEST(DrawMixed, EvenAndNeverTheSameFactTwiceInARow)
{
    // These choices give 10, 38 and 36 facts, so the counts below include plans shorter than one
    // round of the facts as well as plans of several rounds.
    const std::vector<MixedChoice> choices = {
        { { 2 }, true, false },
        { { 4, 9 }, true, true },
        { { 1, 5, 17, 20 }, false, true },
    };
    QRandomGenerator random(4711);
    for (const MixedChoice& choice : choices) {
        const std::vector<Fact> facts = chosenFacts(choice);
        for (int count : { 1, 5, 10, 19, 20, 21, 37, 100, 250 })
            for (int run = 0; run < 50; ++run) {
                const std::vector<Fact> plan = drawMixed(facts, count, random);
                ASSERT_EQ(int(plan.size()), count);
                std::map<Key, int> times;
                for (size_t i = 0; i < plan.size(); ++i) {
                    ++times[keyOf(plan[i])];
                    if (i > 0) {
                        ASSERT_FALSE(plan[i] == plan[i - 1]) << "count " << count << " place " << i;
                    }
                }
                // The map has entries for drawn facts only. With 5 tasks out of 10 facts the
                // smallest entry is 1, although five facts were drawn 0 times, so the missing
                // entries must count as 0.
                const int fewest = times.size() < facts.size()
                    ? 0
                    : std::min_element(times.begin(), times.end(), [](auto& a, auto& b) {
                          return a.second < b.second;
                      })->second;
                const int most = std::max_element(times.begin(), times.end(), [](auto& a, auto& b) {
                    return a.second < b.second;
                })->second;
                EXPECT_LE(most - fewest, 1) << "count " << count;
            }
    }
}

// Across many runs each fact comes first about equally often: the order is
// not fixed by the choice.
TEST(DrawMixed, FirstTasksSpreadOverTheFacts)
{
    // Two rows give 20 facts, so 4000 runs put each first about 200 times. The limits below accept
    // 101 to 399.
    const std::vector<Fact> facts = chosenFacts({ { 6, 7 }, true, false });
    QRandomGenerator random(1);
    std::map<Key, int> first;
    constexpr int Runs = 4000;
    for (int run = 0; run < Runs; ++run)
        ++first[keyOf(drawMixed(facts, 10, random).front())];
    // A fact that never came first has no entry, and the loop below would pass over it.
    EXPECT_EQ(first.size(), facts.size());
    for (const auto& [key, times] : first) {
        EXPECT_GT(times, Runs / int(facts.size()) / 2);
        EXPECT_LT(times, Runs / int(facts.size()) * 2);
    }
}

TEST(DrawMixed, NoFactsOrNoCountGiveNoPlan)
{
    QRandomGenerator random(3);
    EXPECT_TRUE(drawMixed({}, 10, random).empty());
    EXPECT_TRUE(drawMixed(chosenFacts({ { 3 }, true, false }), 0, random).empty());
    // A negative count is taken like 0 and gives an empty plan.
    EXPECT_TRUE(drawMixed(chosenFacts({ { 3 }, true, false }), -4, random).empty());
}
}
