// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/taskqueue.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {
// The facts of row 1, named by their number.
std::vector<Fact> plan(std::initializer_list<int> numbers)
{
    std::vector<Fact> facts;
    for (int n : numbers)
        facts.push_back(Fact { Operation::Multiplication, 1, n });
    return facts;
}

struct QueueCase {
    const char* name;
    std::vector<Fact> plan;
    // Asking number (from 0) → the gap with which that asking is missed.
    std::map<int, int> misses;
    // The numbers asked, in order, until the run ends.
    std::vector<int> asked;
};

class TaskQueueOrder : public testing::TestWithParam<QueueCase> { };

TEST_P(TaskQueueOrder, AsksPlannedFactsAndMissedOnesAgainAtTheirPlace)
{
    const QueueCase& c = GetParam();
    TaskQueue queue(c.plan);
    std::vector<int> asked;
    while (const std::optional<Fact> fact = queue.next()) {
        ASSERT_LT(asked.size(), 40u) << "the run does not end";
        EXPECT_EQ(queue.position(), int(asked.size()));
        asked.push_back(fact->number);
        if (const auto miss = c.misses.find(queue.position()); miss != c.misses.end())
            queue.missed(miss->second);
    }
    EXPECT_EQ(asked, c.asked);
    EXPECT_FALSE(queue.hasMore());
    EXPECT_EQ(queue.waiting(), 0);
    EXPECT_EQ(queue.plannedAsked(), queue.plannedCount());
}

INSTANTIATE_TEST_SUITE_P(Cases, TaskQueueOrder,
    testing::Values(QueueCase { "NoMiss", plan({ 1, 2, 3, 4, 5 }), {}, { 1, 2, 3, 4, 5 } },
        QueueCase { "MissTwoLater", plan({ 1, 2, 3, 4, 5 }), { { 0, 2 } }, { 1, 2, 1, 3, 4, 5 } },
        QueueCase { "MissThreeLater", plan({ 1, 2, 3, 4, 5 }), { { 0, 3 } }, { 1, 2, 3, 1, 4, 5 } },
        // The repeat is missed again: it comes back once more.
        QueueCase {
            "RepeatMissedAgain", plan({ 1, 2, 3, 4, 5 }), { { 0, 2 }, { 2, 2 } }, { 1, 2, 1, 3, 1, 4, 5 } },
        // Missed at every asking: twice back, then it waits for another day.
        QueueCase {
            "MissedAtEveryAsking", plan({ 1, 2, 3 }), { { 0, 2 }, { 2, 2 }, { 4, 2 } }, { 1, 2, 1, 3, 1 } },
        // Each fact has its own two repeats.
        QueueCase { "TwoFactsMissedAtEveryAsking", plan({ 1, 2, 3 }),
            { { 0, 2 }, { 1, 2 }, { 2, 2 }, { 3, 2 }, { 4, 2 }, { 5, 2 } }, { 1, 2, 1, 2, 1, 2, 3 } },
        // Both aim at place 3: the later miss takes place 4.
        QueueCase {
            "TwoMissesOnePlace", plan({ 1, 2, 3, 4, 5 }), { { 0, 3 }, { 1, 2 } }, { 1, 2, 3, 1, 2, 4, 5 } },
        // Gaps outside 2..3 are taken as the nearest of them.
        QueueCase { "GapClamped", plan({ 1, 2, 3, 4, 5 }), { { 0, 9 }, { 4, 0 } }, { 1, 2, 3, 1, 4, 5, 4 } },
        // The last planned fact missed: earlier facts fill the places before it.
        QueueCase { "LastMissed", plan({ 1, 2, 3 }), { { 2, 2 } }, { 1, 2, 3, 1, 3 } },
        QueueCase { "LastMissedThreeLater", plan({ 1, 2, 3 }), { { 2, 3 } }, { 1, 2, 3, 1, 2, 3 } },
        // A plan of one fact has nothing to fill with: the repeat comes at once.
        QueueCase { "SingleFact", plan({ 7 }), { { 0, 2 } }, { 7, 7 } },
        // A planned fact equal to the one just asked or to a waiting one
        // gives way to the next planned fact.
        QueueCase { "PlannedTwiceInARow", plan({ 1, 1, 2, 3 }), {}, { 1, 2, 1, 3 } },
        QueueCase { "PlannedWhileWaiting", plan({ 1, 2, 1, 3, 4 }), { { 0, 3 } }, { 1, 2, 3, 1, 4, 1 } }),
    [](const testing::TestParamInfo<QueueCase>& info) { return std::string(info.param.name); });

TEST(TaskQueue, AMissIsCountedOncePerAsking)
{
    TaskQueue queue(plan({ 1, 2, 3, 4 }));
    queue.next();
    queue.missed(2);
    queue.missed(3); // a second wrong check of the same asking
    EXPECT_EQ(queue.waiting(), 1);
    std::vector<int> asked;
    while (const std::optional<Fact> fact = queue.next())
        asked.push_back(fact->number);
    EXPECT_EQ(asked, (std::vector<int> { 2, 1, 3, 4 }));
}

TEST(TaskQueue, RepeatsDoNotCountAsPlannedTasks)
{
    TaskQueue queue(plan({ 1, 2, 3 }));
    queue.next();
    queue.missed(2);
    queue.next();
    EXPECT_EQ(queue.plannedAsked(), 2);
    queue.next();
    EXPECT_TRUE(queue.currentIsRepeat());
    EXPECT_EQ(queue.plannedAsked(), 2);
    EXPECT_TRUE(queue.hasMore());
    queue.next();
    EXPECT_FALSE(queue.currentIsRepeat());
    EXPECT_EQ(queue.plannedAsked(), 3);
    EXPECT_FALSE(queue.hasMore());
    EXPECT_FALSE(queue.next());
}

TEST(TaskQueue, MissBeforeTheFirstTaskChangesNothing)
{
    TaskQueue queue(plan({ 1, 2 }));
    queue.missed(2);
    EXPECT_EQ(queue.waiting(), 0);
}
}
