// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/practiceplan.h"

#include "exercise/exerciserun.h"
#include "exercise/randomsource.h"

#include <gtest/gtest.h>

namespace {
std::vector<Fact> row7(std::initializer_list<int> numbers)
{
    std::vector<Fact> facts;
    for (int n : numbers)
        facts.push_back(Fact { Operation::Multiplication, 7, n });
    return facts;
}

// A run over a practice plan.
ExerciseRun practiceRun(std::vector<Fact> facts, int praiseCount, QRandomGenerator random)
{
    return ExerciseRun(std::make_unique<PracticePlan>(std::move(facts), std::move(random)), praiseCount);
}

void type(ExerciseRun& run, const std::string& digits)
{
    for (char c : digits)
        run.typeDigit(c - '0');
}

void answerRight(ExerciseRun& run)
{
    type(run, run.answerText());
    ASSERT_EQ(run.check(), CheckResult::Right);
}

// A wrong answer that the child then solves with "Lösen".
void answerWrongThenSolve(ExerciseRun& run)
{
    type(run, run.answerText() == "1" ? "2" : "1");
    ASSERT_EQ(run.check(), CheckResult::Wrong);
    EXPECT_EQ(run.resolveWrong(WrongChoice::Solve), SoundCue::Solved);
}

TEST(PracticePlan, PosesTasksInTheSignsOfTheExercise)
{
    ExerciseRun run = practiceRun(
        { { Operation::Division, 7, 8 }, { Operation::Multiplication, 12, 3 } }, 5, QRandomGenerator(1));
    run.start(0);
    EXPECT_EQ(run.taskText(), "56 / 7 = ");
    EXPECT_EQ(run.displayText(), "56 / 7 = ?");
    EXPECT_EQ(run.expected(), 8);
    EXPECT_EQ(run.row(), 7);
    EXPECT_EQ(run.operation(), Operation::Division);
    EXPECT_EQ(run.taskCount(), 2);
    EXPECT_EQ(run.taskNo(), 1);
    EXPECT_FALSE(run.isLastTask());
    answerRight(run);
    EXPECT_GE(run.praiseIndex(), 1);
    EXPECT_LE(run.praiseIndex(), 5);
    EXPECT_EQ(run.next(), NextResult::NextTask);
    EXPECT_EQ(run.displayText(), "3 X 12 = ??");
    type(run, "3");
    EXPECT_EQ(run.displayText(), "3 X 12 = 3?");
    EXPECT_TRUE(run.eraseDigit());
    EXPECT_FALSE(run.eraseDigit());
    EXPECT_TRUE(run.isLastTask());
}

// Missed at the first and third asking: each fact comes back two or three
// tasks later, repeats do not count as tasks, and the run ends only once
// nothing waits.
TEST(PracticePlan, AMissedFactComesBackTwoOrThreeTasksLaterUntilRightAtTheFirstTry)
{
    for (quint32 seed = 1; seed <= 40; ++seed) {
        auto plan = std::make_unique<PracticePlan>(row7({ 1, 2, 3, 4, 5, 6 }), QRandomGenerator(seed));
        const TaskQueue& queue = plan->queue();
        ExerciseRun run(std::move(plan), 3);
        run.start(0);
        std::vector<int> asked;
        std::vector<int> missedAt;
        for (int place = 0;; ++place) {
            ASSERT_LT(place, 30);
            asked.push_back(run.expected() / 7);
            EXPECT_EQ(queue.position(), place);
            // The first asking of 2 is missed, and so is its first repeat.
            const bool miss = asked.back() == 2 && std::count(asked.begin(), asked.end(), 2) <= 2;
            if (miss) {
                missedAt.push_back(place);
                answerWrongThenSolve(run);
                EXPECT_EQ(run.solveHint(), "2 X 7 = 14: 7 + 7 = 14");
            } else {
                answerRight(run);
            }
            if (run.isLastTask())
                break;
            ASSERT_EQ(run.next(), NextResult::NextTask);
        }
        ASSERT_EQ(missedAt.size(), 2u) << "seed " << seed;
        ASSERT_EQ(std::count(asked.begin(), asked.end(), 2), 3);
        int second = int(std::find(asked.begin() + missedAt[0] + 1, asked.end(), 2) - asked.begin());
        EXPECT_EQ(second, missedAt[1]);
        EXPECT_TRUE(second - missedAt[0] == 2 || second - missedAt[0] == 3) << "seed " << seed;
        const int third = int(std::find(asked.begin() + second + 1, asked.end(), 2) - asked.begin());
        EXPECT_TRUE(third - second == 2 || third - second == 3) << "seed " << seed;
        EXPECT_EQ(run.taskNo(), 6);
        EXPECT_EQ(run.next(), NextResult::RunEnded);
        EXPECT_EQ(run.chooseReward(RewardKind::Pictures), Reward::PictureReward) << "right at its repeat";
    }
}

TEST(PracticePlan, ARetriedAnswerComesBackToo)
{
    auto plan = std::make_unique<PracticePlan>(row7({ 4, 5, 6 }), QRandomGenerator(7));
    const TaskQueue& queue = plan->queue();
    ExerciseRun run(std::move(plan), 3);
    run.start(0);
    type(run, "9");
    ASSERT_EQ(run.check(), CheckResult::Wrong);
    EXPECT_EQ(run.resolveWrong(WrongChoice::Retry), SoundCue::Retry);
    EXPECT_EQ(run.mode(), RunMode::AwaitAnswer);
    run.eraseDigit();
    type(run, "9"); // wrong twice in the same asking: one repeat only
    ASSERT_EQ(run.check(), CheckResult::Wrong);
    run.resolveWrong(WrongChoice::Retry);
    run.eraseDigit();
    answerRight(run);
    EXPECT_EQ(queue.waiting(), 1);
    EXPECT_FALSE(run.isLastTask());
}

TEST(PracticePlan, LeftWhileARepeatWaitsGivesNoReward)
{
    ExerciseRun run = practiceRun(row7({ 3 }), 3, QRandomGenerator(2));
    run.start(0);
    answerWrongThenSolve(run);
    EXPECT_FALSE(run.isLastTask());
    EXPECT_EQ(run.chooseReward(RewardKind::Jokes), Reward::NoReward);
}

TEST(PracticePlan, RewardByKindAfterARightRun)
{
    struct Case {
        RewardKind kind;
        std::vector<Reward> allowed;
    };
    const Case cases[] = {
        { RewardKind::Pictures, { Reward::PictureReward } },
        { RewardKind::Jokes, { Reward::JokeReward } },
        { RewardKind::Random, { Reward::JokeReward, Reward::PictureReward } },
        { RewardKind::None, { Reward::NoReward } },
    };
    for (const Case& c : cases) {
        ExerciseRun run = practiceRun(row7({ 8 }), 3, QRandomGenerator(11));
        run.start(0);
        answerRight(run);
        ASSERT_TRUE(run.isLastTask());
        EXPECT_EQ(run.next(), NextResult::RunEnded);
        const Reward reward = run.chooseReward(c.kind);
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), reward), c.allowed.end());
    }
    ExerciseRun run = practiceRun(row7({ 8 }), 3, QRandomGenerator(11));
    for (int count : { 0, 1, 4 }) {
        const int joke = run.jokeNumber(count);
        EXPECT_GE(joke, 1);
        EXPECT_LE(joke, std::max(count, 1));
    }
    EXPECT_EQ(run.pictureNumber(0), 1);
}

// The shared random source of the row runs keeps its sequence while a
// run over a practice plan draws praise, gaps and rewards.
TEST(PracticePlan, LeavesTheSharedRandomSourceAlone)
{
    seedRandom(1234);
    const int first = randomDraw();
    const int second = randomDraw();
    seedRandom(1234);
    EXPECT_EQ(randomDraw(), first);
    ExerciseRun run = practiceRun(row7({ 1, 2, 3 }), 5, QRandomGenerator(3));
    run.start(99);
    answerWrongThenSolve(run);
    run.next();
    answerRight(run);
    run.chooseReward(RewardKind::Random);
    run.jokeNumber(9);
    EXPECT_EQ(randomDraw(), second);
}

TEST(PracticePlan, AnEmptyPlanAsksOneTask)
{
    ExerciseRun run = practiceRun({}, 0, QRandomGenerator(1));
    run.start(0);
    EXPECT_EQ(run.taskCount(), 1);
    EXPECT_EQ(run.displayText(), "1 X 1 = ?");
    answerRight(run);
    EXPECT_EQ(run.praiseIndex(), 1);
}
}
