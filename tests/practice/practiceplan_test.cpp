// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/practiceplan.h"

#include "exercise/exerciserun.h"
#include "exercise/randomsource.h"

#include <gtest/gtest.h>
#include <map>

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
                EXPECT_EQ(run.solveHint(), "2 X 7 = 14: das Doppelte von 7 ist 14");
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

namespace {
// Answers the task on show: a wrong answer followed by `choice` when
// `miss`, right otherwise (after "Nochmal" the right answer).
void answer(ExerciseRun& run, bool miss, WrongChoice choice)
{
    if (!miss)
        return answerRight(run);
    if (choice == WrongChoice::Solve)
        return answerWrongThenSolve(run);
    type(run, run.answerText() == "1" ? "2" : "1");
    ASSERT_EQ(run.check(), CheckResult::Wrong);
    run.resolveWrong(WrongChoice::Retry);
    run.eraseDigit();
    answerRight(run);
}

struct EndCase {
    const char* name;
    // The number of row 7 missed at its first `missedAskings` askings (0: none).
    int missedNumber;
    int missedAskings;
    WrongChoice choice;
    // How often that number comes back as a repeat.
    int repeats;
    Reward reward;
};

class PracticePlanEnd : public testing::TestWithParam<EndCase> { };

// "Belohnung, wenn du jede Aufgabe am Ende selbst gerechnet hast": the last
// showing of every fact decides, and a fact missed at every asking comes
// back twice, then the run ends without it.
TEST_P(PracticePlanEnd, EndsAndRewardsWhenEveryFactWasWorkedOutAtLast)
{
    const EndCase& c = GetParam();
    for (quint32 seed = 1; seed <= 20; ++seed) {
        auto plan = std::make_unique<PracticePlan>(row7({ 1, 2, 3, 4, 5, 6 }), QRandomGenerator(seed));
        const TaskQueue& queue = plan->queue();
        ExerciseRun run(std::move(plan), 3);
        run.start(0);
        std::map<int, int> askings;
        int repeats = 0;
        for (int place = 0;; ++place) {
            ASSERT_LT(place, 30) << "the run does not end";
            const int number = run.expected() / 7;
            const int asking = ++askings[number];
            repeats += number == c.missedNumber && queue.currentIsRepeat();
            answer(run, number == c.missedNumber && asking <= c.missedAskings, c.choice);
            if (run.next() == NextResult::RunEnded)
                break;
        }
        EXPECT_EQ(repeats, c.repeats) << "seed " << seed;
        EXPECT_EQ(run.chooseReward(RewardKind::Pictures), c.reward) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PracticePlanEnd,
    testing::Values(EndCase { "AllRight", 3, 0, WrongChoice::Solve, 0, Reward::PictureReward },
        EndCase { "SolvedThenRightAtItsRepeat", 3, 1, WrongChoice::Solve, 1, Reward::PictureReward },
        EndCase { "SolvedAtEveryAsking", 3, 99, WrongChoice::Solve, 2, Reward::NoReward },
        EndCase { "RetriedAtEveryAsking", 3, 99, WrongChoice::Retry, 2, Reward::PictureReward },
        // The last planned fact missed at every asking: the run still ends.
        EndCase { "LastSolvedAtEveryAsking", 6, 99, WrongChoice::Solve, 2, Reward::NoReward }),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// A child who presses "Lösen" at every task still comes to the end of the
// run: each fact comes back at most twice.
TEST(PracticePlan, AChildWhoAlwaysSolvesComesToTheEnd)
{
    for (quint32 seed = 1; seed <= 20; ++seed) {
        auto plan = std::make_unique<PracticePlan>(row7({ 1, 2, 3, 4, 5, 6, 7, 8 }), QRandomGenerator(seed));
        const TaskQueue& queue = plan->queue();
        ExerciseRun run(std::move(plan), 3);
        run.start(0);
        std::map<int, int> askings; // repeats of each number
        for (int place = 0;; ++place) {
            ASSERT_LT(place, 60) << "the run does not end, seed " << seed;
            askings[run.expected() / 7] += queue.currentIsRepeat();
            answerWrongThenSolve(run);
            if (run.next() == NextResult::RunEnded)
                break;
        }
        EXPECT_EQ(askings.size(), 8u);
        for (const auto& [number, count] : askings)
            EXPECT_EQ(count, TaskQueue::MaxRepeats) << number << " seed " << seed;
        EXPECT_EQ(run.taskNo(), 8);
        EXPECT_EQ(run.chooseReward(RewardKind::Pictures), Reward::NoReward);
    }
}
}
