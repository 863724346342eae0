// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/practicerun.h"

#include "exercise/randomsource.h"

#include <gtest/gtest.h>

namespace {
// Plays practice runs from start to finish the way the screen would and checks what each step
// returns. The usual path is Start, digits typed and then Check, ResolveWrong if the answer was
// wrong, then Next, with ChooseReward once the last task is done. The small helpers answer one
// task each, so a test only decides which tasks go wrong. A missed fact goes into the run's queue
// and comes back later, which is why IsLastTask and the reward depend on earlier answers. Each run
// gets its own seeded generator, so its random choices repeat from one test run to the next.
std::vector<Fact> Row7(std::initializer_list<int> numbers)
{
    std::vector<Fact> facts;
    for (int n : numbers)
        facts.push_back(Fact { Operation::Multiplication, 7, n });
    return facts;
}

// Feeds the digits singly as numbers, so "56" arrives as 5 and then 6. The text must hold only the
// characters 0 to 9.
void Type(PracticeRun& run, const std::string& digits)
{
    for (char c : digits)
        run.TypeDigit(c - '0');
}

// Takes the right text from the run itself, so it fits whichever fact is being asked. The entry
// must be empty beforehand. A failed ASSERT leaves only this helper, and the calling test goes on.
void AnswerRight(PracticeRun& run)
{
    Type(run, run.AnswerText());
    ASSERT_EQ(run.Check(), CheckResult::Right);
}

// A wrong answer that the child then solves with "Lösen".
void AnswerWrongThenSolve(PracticeRun& run)
{
    // "1" is wrong for every task except one whose answer is 1, such as 1 X 1, and there "2" is
    // typed instead.
    Type(run, run.AnswerText() == "1" ? "2" : "1");
    ASSERT_EQ(run.Check(), CheckResult::Wrong);
    EXPECT_EQ(run.ResolveWrong(WrongChoice::Solve), SoundCue::Solved);
}

TEST(PracticeRun, PosesTasksInTheSignsOfTheExercise)
{
    // A fact holds the row before the number, but a multiplication shows the number first: row 12
    // and number 3 read "3 X 12". A division shows the product over the row, here 56 / 7, and
    // expects the number 8.
    PracticeRun run(
        { { Operation::Division, 7, 8 }, { Operation::Multiplication, 12, 3 } }, 5, QRandomGenerator(1));
    run.Start(0);
    EXPECT_EQ(run.TaskText(), "56 / 7 = ");
    EXPECT_EQ(run.DisplayText(), "56 / 7 = ?");
    EXPECT_EQ(run.Expected(), 8);
    EXPECT_EQ(run.Row(), 7);
    EXPECT_EQ(run.Kind(), Operation::Division);
    EXPECT_EQ(run.TaskCount(), 2);
    EXPECT_EQ(run.TaskNo(), 1);
    EXPECT_FALSE(run.IsLastTask());
    AnswerRight(run);
    EXPECT_GE(run.PraiseIndex(), 1);
    EXPECT_LE(run.PraiseIndex(), 5);
    EXPECT_EQ(run.Next(), NextResult::NextTask);
    // One question mark stands for each digit still open, and 36 has two. Typing 3 fills the
    // first, and erasing it empties the entry, so a second erase has nothing to take and returns
    // false.
    EXPECT_EQ(run.DisplayText(), "3 X 12 = ??");
    Type(run, "3");
    EXPECT_EQ(run.DisplayText(), "3 X 12 = 3?");
    EXPECT_TRUE(run.EraseDigit());
    EXPECT_FALSE(run.EraseDigit());
    EXPECT_TRUE(run.IsLastTask());
}

// Missed at the first and third asking: each fact comes back two or three
// tasks later, repeats do not count as tasks, and the run ends only once
// nothing waits.
TEST(PracticeRun, AMissedFactComesBackTwoOrThreeTasksLaterUntilRightAtTheFirstTry)
{
    // The gap of two or three tasks is drawn at random, so many seeds are tried to meet both
    // lengths at both repeats.
    for (quint32 seed = 1; seed <= 40; ++seed) {
        PracticeRun run(Row7({ 1, 2, 3, 4, 5, 6 }), 3, QRandomGenerator(seed));
        run.Start(0);
        std::vector<int> asked;
        std::vector<int> missedAt;
        for (int place = 0;; ++place) {
            // The loop has no end condition of its own. This bound stops a run whose repeats never
            // run out; the expected length is 8 askings, six planned and two repeats.
            ASSERT_LT(place, 30);
            // Expected gives the product, and dividing by the row gives the number back: 14 / 7 =
            // 2.
            asked.push_back(run.Expected() / 7);
            EXPECT_EQ(run.Queue().Position(), place);
            // The first asking of 2 is missed, and so is its first repeat.
            const bool miss = asked.back() == 2 && std::count(asked.begin(), asked.end(), 2) <= 2;
            // The count already includes the current asking, so askings one and two of the fact
            // are missed and the third is answered right. With gaps of two, the order is 1, 2, 3,
            // 2, 4, 2, 5, 6.
            if (miss) {
                missedAt.push_back(place);
                AnswerWrongThenSolve(run);
                EXPECT_EQ(run.SolveHint(), "2 X 7 = 14: 7 + 7 = 14");
            } else {
                AnswerRight(run);
            }
            // Must be read after the answer, because a miss at the final task puts a repeat in the
            // queue and the run then goes on.
            if (run.IsLastTask())
                break;
            ASSERT_EQ(run.Next(), NextResult::NextTask);
        }
        ASSERT_EQ(missedAt.size(), 2u) << "seed " << seed;
        ASSERT_EQ(std::count(asked.begin(), asked.end(), 2), 3);
        // The search starts one place after the first miss, otherwise it would find that miss
        // itself. The difference from the beginning is the place in the run, comparable with the
        // places in missedAt.
        int second = int(std::find(asked.begin() + missedAt[0] + 1, asked.end(), 2) - asked.begin());
        EXPECT_EQ(second, missedAt[1]);
        EXPECT_TRUE(second - missedAt[0] == 2 || second - missedAt[0] == 3) << "seed " << seed;
        const int third = int(std::find(asked.begin() + second + 1, asked.end(), 2) - asked.begin());
        EXPECT_TRUE(third - second == 2 || third - second == 3) << "seed " << seed;
        EXPECT_EQ(run.TaskNo(), 6);
        EXPECT_EQ(run.Next(), NextResult::RunEnded);
        EXPECT_EQ(run.ChooseReward(RewardKind::Pictures), Reward::PictureReward) << "right at its repeat";
    }
}

TEST(PracticeRun, ARetriedAnswerComesBackToo)
{
    PracticeRun run(Row7({ 4, 5, 6 }), 3, QRandomGenerator(7));
    run.Start(0);
    // The products here are 28, 35 and 42, so a single 9 is wrong whichever fact is asked.
    Type(run, "9");
    ASSERT_EQ(run.Check(), CheckResult::Wrong);
    EXPECT_EQ(run.ResolveWrong(WrongChoice::Retry), SoundCue::Retry);
    EXPECT_EQ(run.Mode(), RunMode::AwaitAnswer);
    run.EraseDigit();
    Type(run, "9"); // wrong twice in the same asking: one repeat only
    ASSERT_EQ(run.Check(), CheckResult::Wrong);
    run.ResolveWrong(WrongChoice::Retry);
    // AnswerRight types the whole answer, so no digit of the wrong one may be left in front of it.
    run.EraseDigit();
    AnswerRight(run);
    // Getting it right on a retry does not take the repeat away: the fact still waits, and so the
    // run is not at its last task.
    EXPECT_EQ(run.Queue().Waiting(), 1);
    EXPECT_FALSE(run.IsLastTask());
}

TEST(PracticeRun, LeftWhileARepeatWaitsGivesNoReward)
{
    // With a plan of one fact the only task left is the repeat, so the refused reward can come
    // only from the waiting fact.
    PracticeRun run(Row7({ 3 }), 3, QRandomGenerator(2));
    run.Start(0);
    AnswerWrongThenSolve(run);
    EXPECT_FALSE(run.IsLastTask());
    EXPECT_EQ(run.ChooseReward(RewardKind::Jokes), Reward::NoReward);
}

TEST(PracticeRun, RewardByKindAfterARightRun)
{
    struct Case {
        RewardKind kind;
        // A list, because the random kind may give either reward; the other kinds allow exactly
        // one.
        std::vector<Reward> allowed;
    };
    const Case cases[] = {
        { RewardKind::Pictures, { Reward::PictureReward } },
        { RewardKind::Jokes, { Reward::JokeReward } },
        { RewardKind::Random, { Reward::JokeReward, Reward::PictureReward } },
        { RewardKind::None, { Reward::NoReward } },
    };
    for (const Case& c : cases) {
        PracticeRun run(Row7({ 8 }), 3, QRandomGenerator(11));
        run.Start(0);
        AnswerRight(run);
        ASSERT_TRUE(run.IsLastTask());
        EXPECT_EQ(run.Next(), NextResult::RunEnded);
        const Reward reward = run.ChooseReward(c.kind);
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), reward), c.allowed.end());
    }
    PracticeRun run(Row7({ 8 }), 3, QRandomGenerator(11));
    // Joke numbers count from 1. A count of 0 still gives 1, which is why the upper bound is the
    // larger of count and 1.
    for (int count : { 0, 1, 4 }) {
        const int joke = run.JokeNumber(count);
        EXPECT_GE(joke, 1);
        EXPECT_LE(joke, std::max(count, 1));
    }
    EXPECT_EQ(run.PictureKey(0), "Bild1");
}

// The shared random source of the row runs keeps its sequence while a
// practice run draws praise, gaps and rewards.
TEST(PracticeRun, LeavesTheSharedRandomSourceAlone)
{
    SeedRandom(1234);
    const int first = RandomDraw();
    const int second = RandomDraw();
    SeedRandom(1234);
    // Seeding again and taking the first draw leaves the second as the next one due. If the run
    // below drew from the shared source even once, the last check would meet a later number.
    EXPECT_EQ(RandomDraw(), first);
    PracticeRun run(Row7({ 1, 2, 3 }), 5, QRandomGenerator(3));
    run.Start(99);
    AnswerWrongThenSolve(run);
    run.Next();
    AnswerRight(run);
    run.ChooseReward(RewardKind::Random);
    run.JokeNumber(9);
    EXPECT_EQ(RandomDraw(), second);
}

TEST(PracticeRun, AnEmptyPlanAsksOneTask)
{
    // Both fallbacks are checked: an empty plan becomes the single task 1 X 1, and a praise count
    // of 0 still gives the first praise key.
    PracticeRun run({}, 0, QRandomGenerator(1));
    run.Start(0);
    EXPECT_EQ(run.TaskCount(), 1);
    EXPECT_EQ(run.DisplayText(), "1 X 1 = ?");
    AnswerRight(run);
    EXPECT_EQ(run.PraiseKey(), "lob1");
}
}
