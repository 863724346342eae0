// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/exerciserun.h"
#include "exercise/randomsource.h"
#include "referencelcg.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

// The first seed whose first draw, scaled to n, gives value.
static unsigned seedGiving(int n, int value)
{
    // The search has no upper limit, so value must be one that below(n) can return; a value out of
    // reach would hang the test instead of failing it.
    for (unsigned seed = 0;; ++seed) {
        if (ReferenceLcg(seed).below(n) == value)
            return seed;
    }
}

// Types a key sequence: digits, 'E' for Backspace. Returns which keys were
// taken ('T') or refused ('F').
static std::string keys(ExerciseRun& run, const std::string& keys)
{
    // Each key is sent on even after a refusal, so the result has one letter per key: on a
    // two-digit answer "2EE1" gives "TTFT", the second E having nothing left to erase.
    std::string taken;
    for (char key : keys)
        taken += (key == 'E' ? run.eraseDigit() : run.typeDigit(key - '0')) ? 'T' : 'F';
    return taken;
}

// A run of row 7 whose first task is 3 X 7 = .
static ExerciseRun threeTimesSeven(int taskCount)
{
    // The task is the first draw after start, so the seed is picked by that draw: 3 gives the
    // factor 3 and the answer 21.
    ExerciseRun run(7, Operation::Multiplication, taskCount, 0);
    run.start(seedGiving(11, 3));
    return run;
}

// Types onto whatever digits are already there, so the places must be empty: after a left-over 0
// the last digit of 21 would be refused and 02 checked. Callers that typed a wrong digit erase it
// first.
static CheckResult answerRight(ExerciseRun& run)
{
    keys(run, run.answerText());
    return run.check();
}

TEST(ExerciseRun, StartsInAwaitAnswerWithNothingYet)
{
    ExerciseRun run(7, Operation::Multiplication, 5, 3);
    EXPECT_EQ(run.mode(), RunMode::AwaitAnswer);
    EXPECT_EQ(run.taskNo(), 1);
    EXPECT_EQ(run.rightCount(), 0);
    EXPECT_FALSE(run.locked());
    EXPECT_EQ(run.praiseIndex(), -1);
    EXPECT_EQ(run.praiseCount(), 3);
    EXPECT_EQ(run.taskText(), "");
}

TEST(ExerciseRun, FixedSeedReproducesTheWholeRunInDrawOrder)
{
    const unsigned seed = 4711;
    const int praiseCount = 4;
    ReferenceLcg ref(seed);
    ExerciseRun run(7, Operation::Multiplication, 3, praiseCount);
    run.start(seed);
    for (int task = 1; task <= 3; ++task) {
        // The draw covers 0 to 10 and 0 is lifted to 1, so eleven outcomes give ten tasks and the
        // factor 1 comes up for two of them.
        const int m = std::max(ref.below(11), 1);
        ASSERT_EQ(run.taskText(), std::to_string(m) + " X 7 = ") << "task " << task;
        EXPECT_EQ(run.taskNo(), task);
        // The factor is at least 1, so 0 is wrong whatever the task. The retry leaves it on the
        // line, hence the E before the right answer.
        if (task == 2) {
            // Wrong checks and a retry draw nothing.
            keys(run, "0");
            ASSERT_EQ(run.check(), CheckResult::Wrong);
            ASSERT_EQ(run.resolveWrong(WrongChoice::Retry), SoundCue::Retry);
            keys(run, "E");
        }
        ASSERT_EQ(answerRight(run), CheckResult::Right);
        EXPECT_EQ(run.praiseIndex(), ref.below(praiseCount) + 1);
        // next() draws a new task unless the run is over, so after the third task the next value
        // of ref belongs to the reward.
        ASSERT_EQ(run.next(), task < 3 ? NextResult::NextTask : NextResult::RunEnded);
    }
    const Reward expected = ref.below(2) == 0 ? Reward::JokeReward : Reward::PictureReward;
    const Reward reward = run.chooseReward(RewardKind::Random);
    EXPECT_EQ(reward, expected);
    // Only the number for the chosen reward is drawn; asking for the other one too would put the
    // final comparison out of step.
    if (reward == Reward::JokeReward)
        EXPECT_EQ(run.jokeNumber(20), ref.below(20) + 1);
    else
        EXPECT_EQ(run.pictureNumber(6), ref.below(6) + 1);
    // By now there were three tasks, three praises, one reward and one number, eight draws in all.
    // The ninth values agree only if the run took exactly as many from the shared generator.
    EXPECT_EQ(randomDraw(), ref.draw()) << "the run drew more or less than its draw order";
}

TEST(ExerciseRun, TaskSetsAndFrequenciesOverManySeeds)
{
    struct Case {
        int row;
        Operation operation;
        const char* oneText; // the task whose random factor is 1, twice as likely
        std::set<std::string> tasks;
    };
    const Case cases[] = {
        { 7, Operation::Multiplication, "1 X 7 = ",
            { "1 X 7 = ", "2 X 7 = ", "3 X 7 = ", "4 X 7 = ", "5 X 7 = ", "6 X 7 = ", "7 X 7 = ", "8 X 7 = ",
                "9 X 7 = ", "10 X 7 = " } },
        { 7, Operation::Division, "7 / 7 = ",
            { "7 / 7 = ", "14 / 7 = ", "21 / 7 = ", "28 / 7 = ", "35 / 7 = ", "42 / 7 = ", "49 / 7 = ",
                "56 / 7 = ", "63 / 7 = " } },
        { 1000, Operation::Division, "1000 / 1000 = ",
            { "1000 / 1000 = ", "2000 / 1000 = ", "3000 / 1000 = ", "4000 / 1000 = ", "5000 / 1000 = ",
                "6000 / 1000 = ", "7000 / 1000 = ", "8000 / 1000 = ", "9000 / 1000 = " } },
    };
    // 22000 divides by both 11 and 10, so a share is a whole number: 2000 for multiplication with
    // its ten tasks, 2200 for division with nine.
    const unsigned seeds = 22000;
    for (const Case& c : cases) {
        std::map<std::string, int> seen;
        for (unsigned seed = 0; seed < seeds; ++seed) {
            ExerciseRun run(c.row, c.operation, 1, 0);
            run.start(seed);
            const std::string& text = run.taskText();
            // stoi stops at the blank after the first number: "14 / 7 = " yields 14 and the
            // quotient 2, "3 X 7 = " yields 3 and the product 21.
            const int first = std::stoi(text);
            const int expected = c.operation == Operation::Multiplication ? first * c.row : first / c.row;
            ASSERT_EQ(run.expected(), expected) << text;
            ASSERT_EQ(run.answerText(), std::to_string(expected));
            const std::size_t places = std::to_string(expected).size();
            ASSERT_EQ(run.answerLen(), static_cast<int>(places));
            ASSERT_EQ(run.solvedText(), text + run.answerText());
            ASSERT_EQ(run.displayText(), text + std::string(places, '?'));
            ++seen[text];
        }
        // A task that never came up has no entry in seen and would slip past the frequency loop;
        // comparing the sets catches it.
        std::set<std::string> keys;
        for (const auto& [text, count] : seen)
            keys.insert(text);
        EXPECT_EQ(keys, c.tasks) << "row " << c.row;
        // One task counts double, so the draws spread over one share more than there are tasks.
        const double share = static_cast<double>(seeds) / (c.tasks.size() + 1);
        for (const auto& [text, count] : seen) {
            const double expectedCount = text == c.oneText ? 2 * share : share;
            EXPECT_NEAR(count, expectedCount, 0.1 * share) << text;
        }
    }
}

TEST(ExerciseRun, Row1000TaskOfTenHasFivePlaces)
{
    ExerciseRun run(1000, Operation::Multiplication, 1, 0);
    // 10 is the highest factor that can be drawn, so with row 1000 it gives the widest answer of
    // that row.
    run.start(seedGiving(11, 10));
    EXPECT_EQ(run.taskText(), "10 X 1000 = ");
    EXPECT_EQ(run.expected(), 10000);
    EXPECT_EQ(run.answerLen(), 5);
    EXPECT_EQ(run.displayText(), "10 X 1000 = ?????");
    EXPECT_EQ(keys(run, "100009"), "TTTTTF");
    EXPECT_EQ(run.displayText(), "10 X 1000 = 10000");
    EXPECT_EQ(run.check(), CheckResult::Right);
}

TEST(ExerciseRun, TypingErasingAndRefusing)
{
    struct Case {
        const char* keys;
        const char* taken;
        const char* display;
        CheckResult result;
    };
    // Checking with nothing typed counts as wrong. A refused digit leaves the earlier ones alone,
    // so 213 still ends as 21, while a leading zero takes up a place, so 021 ends as 02.
    const Case cases[] = {
        { "", "", "3 X 7 = ??", CheckResult::Wrong },
        { "2", "T", "3 X 7 = 2?", CheckResult::Wrong },
        { "21", "TT", "3 X 7 = 21", CheckResult::Right },
        { "213", "TTF", "3 X 7 = 21", CheckResult::Right },
        { "12", "TT", "3 X 7 = 12", CheckResult::Wrong },
        { "E", "F", "3 X 7 = ??", CheckResult::Wrong },
        { "22E1", "TTTT", "3 X 7 = 21", CheckResult::Right },
        { "2EE1", "TTFT", "3 X 7 = 1?", CheckResult::Wrong },
        { "021", "TTF", "3 X 7 = 02", CheckResult::Wrong },
    };
    for (const Case& c : cases) {
        ExerciseRun run = threeTimesSeven(1);
        EXPECT_EQ(keys(run, c.keys), c.taken) << c.keys;
        EXPECT_EQ(run.displayText(), c.display) << c.keys;
        // The digits on the task line are exactly the ones typed and kept.
        EXPECT_EQ(run.displayText().substr(run.taskText().size(), run.typedCount()), run.typed()) << c.keys;
        EXPECT_EQ(run.check(), c.result) << c.keys;
    }
    ExerciseRun run = threeTimesSeven(1);
    // Values outside 0 to 9 must not use up a place, as the untouched question marks show.
    EXPECT_FALSE(run.typeDigit(10));
    EXPECT_FALSE(run.typeDigit(-1));
    EXPECT_EQ(run.displayText(), "3 X 7 = ??");
}

TEST(ExerciseRun, RetryKeepsTheDigitsForCorrection)
{
    ExerciseRun run = threeTimesSeven(2);
    keys(run, "22");
    ASSERT_EQ(run.check(), CheckResult::Wrong);
    EXPECT_EQ(run.resolveWrong(WrongChoice::Retry), SoundCue::Retry);
    EXPECT_EQ(run.mode(), RunMode::AwaitAnswer);
    EXPECT_EQ(run.displayText(), "3 X 7 = 22");
    EXPECT_EQ(run.typed(), "22");
    EXPECT_EQ(keys(run, "E1"), "TT");
    EXPECT_EQ(run.check(), CheckResult::Right);
    EXPECT_EQ(run.rightCount(), 1);
    EXPECT_EQ(run.mode(), RunMode::AwaitNext);
    // Praised: places are full, erasing and retyping change nothing that counts.
    EXPECT_EQ(keys(run, "5E9"), "FTT");
    // The places now hold 29, so the check says Wrong, yet the task is already counted: the right
    // count stays at 1 and next() still moves on.
    EXPECT_EQ(run.check(), CheckResult::Wrong);
    EXPECT_EQ(run.rightCount(), 1);
    EXPECT_EQ(run.next(), NextResult::NextTask);
    EXPECT_EQ(run.typedCount(), 0);
    EXPECT_EQ(run.praiseIndex(), -1);
}

TEST(ExerciseRun, SolveShowsTheSolutionAndLocks)
{
    ExerciseRun run = threeTimesSeven(2);
    keys(run, "5");
    ASSERT_EQ(run.check(), CheckResult::Wrong);
    EXPECT_EQ(run.resolveWrong(WrongChoice::Solve), SoundCue::Solved);
    EXPECT_EQ(run.displayText(), "3 X 7 = 21");
    EXPECT_EQ(run.displayText(), run.solvedText());
    EXPECT_TRUE(run.locked());
    EXPECT_EQ(run.mode(), RunMode::AwaitNext);
    // The lock refuses erasing as well as typing, so the solution stays as shown until next()
    // lifts it.
    EXPECT_EQ(keys(run, "E1"), "FF");
    EXPECT_EQ(run.rightCount(), 0);
    EXPECT_EQ(run.next(), NextResult::NextTask);
    EXPECT_FALSE(run.locked());
    EXPECT_EQ(run.mode(), RunMode::AwaitAnswer);
    EXPECT_EQ(run.taskNo(), 2);
    EXPECT_EQ(run.displayText(), run.taskText() + std::string(run.answerLen(), '?'));
    EXPECT_EQ(keys(run, "1"), "T");
}

TEST(ExerciseRun, RewardDecisions)
{
    // Per task: 'R' right at once, 'W' wrong then right after a retry, 'S' solved.
    struct Case {
        int taskCount;
        const char* tasks;
        int storedKind;
        Reward reward;
        int rightCount;
    };
    // One solved task costs the reward, a retry does not. Task counts of 0 and -3 run as a single
    // task, so their strings hold one letter.
    const Case cases[] = {
        { 5, "RRRRR", 0, Reward::PictureReward, 5 },
        { 5, "RRRRR", 1, Reward::JokeReward, 5 },
        { 5, "RRRRR", 3, Reward::NoReward, 5 },
        { 5, "RRRRR", 7, Reward::NoReward, 5 },
        { 5, "RRRRR", -1, Reward::NoReward, 5 },
        { 5, "RRWRR", 1, Reward::JokeReward, 5 },
        { 5, "RRSRR", 1, Reward::NoReward, 4 },
        { 5, "RRSRR", 2, Reward::NoReward, 4 },
        { 1, "R", 0, Reward::PictureReward, 1 },
        { 0, "R", 1, Reward::JokeReward, 1 },
        { 0, "S", 1, Reward::NoReward, 0 },
        { -3, "W", 0, Reward::PictureReward, 1 },
    };
    for (const Case& c : cases) {
        const std::string tasks = c.tasks;
        SCOPED_TRACE(std::to_string(c.taskCount) + " " + tasks + " kind " + std::to_string(c.storedKind));
        ExerciseRun run(9, Operation::Division, c.taskCount, 3);
        run.start(99);
        // start has already drawn the first task. Each right check adds a praise and each next()
        // but the last adds a task, so RRSRR comes to 1 + 4 + 4 = 9.
        int draws = 1;
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            // The smallest quotient is 1, so 0 is never right. After Solve the E is refused by the
            // lock and changes nothing.
            if (tasks[i] != 'R') {
                keys(run, "0");
                ASSERT_EQ(run.check(), CheckResult::Wrong);
                run.resolveWrong(tasks[i] == 'S' ? WrongChoice::Solve : WrongChoice::Retry);
                keys(run, "E");
            }
            if (tasks[i] != 'S') {
                ASSERT_EQ(answerRight(run), CheckResult::Right);
                ++draws;
            }
            const bool last = i + 1 == tasks.size();
            ASSERT_EQ(run.next(), last ? NextResult::RunEnded : NextResult::NextTask);
            if (!last)
                ++draws;
        }
        EXPECT_EQ(run.rightCount(), c.rightCount);
        const RewardKind kind = rewardKindFromStored(c.storedKind);
        EXPECT_EQ(run.chooseReward(kind), c.reward);
        EXPECT_EQ(run.chooseReward(static_cast<RewardKind>(c.storedKind)), c.reward);
        // A second generator is wound forward by the counted draws; its next value matches only if
        // neither chooseReward call drew. That includes kind 2 after a solved task.
        ReferenceLcg ref(99);
        for (int i = 0; i < draws; ++i)
            ref.draw();
        EXPECT_EQ(randomDraw(), ref.draw()) << "a decision without a random kind draws nothing";
    }
}

TEST(ExerciseRun, RandomKindDrawsJokeOnZeroPictureOnOne)
{
    std::set<Reward> seen;
    for (unsigned seed = 0; seed < 40; ++seed) {
        ExerciseRun run(3, Operation::Multiplication, 1, 0);
        run.start(seed);
        ReferenceLcg ref(seed);
        ref.draw(); // the task
        ASSERT_EQ(answerRight(run), CheckResult::Right);
        ref.draw(); // the praise
        ASSERT_EQ(run.next(), NextResult::RunEnded);
        const Reward reward = run.chooseReward(RewardKind::Random);
        EXPECT_EQ(reward, ref.below(2) == 0 ? Reward::JokeReward : Reward::PictureReward) << seed;
        seen.insert(reward);
    }
    // Without this the loop would also pass if all forty seeds led to the same reward.
    EXPECT_EQ(seen, (std::set<Reward> { Reward::JokeReward, Reward::PictureReward }));
}

TEST(ExerciseRun, NumbersWithEmptyLists)
{
    // A count of zero must still yield number 1; several seeds show that this does not hang on one
    // lucky draw.
    for (unsigned seed : { 0u, 5u, 60000u }) {
        ExerciseRun run(4, Operation::Multiplication, 1, 0);
        run.start(seed);
        ASSERT_EQ(answerRight(run), CheckResult::Right);
        EXPECT_EQ(run.praiseIndex(), 1);
        EXPECT_EQ(run.jokeNumber(0), 1);
        EXPECT_EQ(run.pictureNumber(0), 1);
    }
}

TEST(ExerciseRun, CueFiles)
{
    struct Case {
        SoundCue cue;
        const char* file;
    };
    // EXPECT_STREQ tells a null pointer from an empty string, so the None cue has to return "" and
    // not null.
    for (Case c : { Case { SoundCue::Retry, "gemein.wav" }, Case { SoundCue::Solved, "tusch.wav" },
             Case { SoundCue::Joke, "nananana.wav" }, Case { SoundCue::Picture, "beifall.wav" },
             Case { SoundCue::None, "" } })
        EXPECT_STREQ(soundCueFile(c.cue), c.file);
    EXPECT_EQ(rewardCue(Reward::JokeReward), SoundCue::Joke);
    EXPECT_EQ(rewardCue(Reward::PictureReward), SoundCue::Picture);
    EXPECT_EQ(rewardCue(Reward::NoReward), SoundCue::None);
}
