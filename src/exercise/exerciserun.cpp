// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/exerciserun.h"

#include "exercise/rowplan.h"
#include "facts/facttext.h"

#include <utility>

// Keeps the state of one run and turns the plan's facts into tasks. start() and next() fetch a
// fact from the plan, and pose() builds the line for it and resets mode and praise. check() and
// resolveWrong() move the run from AwaitAnswer to AwaitNext and tell the plan of misses and solved
// tasks; the free functions map rewards and stored settings to sounds and kinds.
const char* soundCueFile(SoundCue cue)
{
    switch (cue) {
    case SoundCue::Retry:
        return "gemein.wav";
    case SoundCue::Solved:
        return "tusch.wav";
    case SoundCue::Joke:
        return "nananana.wav";
    case SoundCue::Picture:
        return "beifall.wav";
    case SoundCue::None:
        break;
    }
    return "";
}

SoundCue rewardCue(Reward reward)
{
    switch (reward) {
    case Reward::JokeReward:
        return SoundCue::Joke;
    case Reward::PictureReward:
        return SoundCue::Picture;
    case Reward::NoReward:
        break;
    }
    return SoundCue::None;
}

RewardKind rewardKindFromStored(int value)
{
    if (value < 0 || value > 3)
        return RewardKind::None;
    return static_cast<RewardKind>(value);
}

ExerciseRun::ExerciseRun(std::unique_ptr<TaskPlan> plan, int praiseCount)
    : plan(std::move(plan))
    , praiseTexts(praiseCount)
{
}

ExerciseRun::ExerciseRun(int row, Operation kind, int taskCount, int praiseCount)
    : ExerciseRun(std::make_unique<RowPlan>(row, kind, taskCount), praiseCount)
{
    // Gives fact() and row() the run's row before start() has posed a task.
    current = Fact { kind, row, 0 };
}

// The plan sits in a unique_ptr, so a copy needs its own clone; a shared one would let two runs
// advance each other.
ExerciseRun::ExerciseRun(const ExerciseRun& other)
    : plan(other.plan->clone())
    , praiseTexts(other.praiseTexts)
    , current(other.current)
    , rightAnswers(other.rightAnswers)
    , line(other.line)
    , runMode(other.runMode)
    , currentPraise(other.currentPraise)
{
}

ExerciseRun::~ExerciseRun() = default;

void ExerciseRun::start(unsigned seed)
{
    pose(plan->start(seed));
}

void ExerciseRun::pose(const Fact& fact)
{
    current = fact;
    line.pose(factText(current, FactFormat::Task), factResult(current));
    runMode = RunMode::AwaitAnswer;
    currentPraise = -1;
}

bool ExerciseRun::typeDigit(int d)
{
    return line.typeDigit(d);
}

bool ExerciseRun::eraseDigit()
{
    return line.eraseDigit();
}

CheckResult ExerciseRun::check()
{
    if (runMode != RunMode::AwaitAnswer)
        return CheckResult::Wrong;
    if (line.typedValue() != factResult(current)) {
        plan->missed();
        return CheckResult::Wrong;
    }
    ++rightAnswers;
    runMode = RunMode::AwaitNext;
    // Indexes start at 1; pose() puts back -1 for no praise.
    currentPraise = plan->randomBelow(praiseTexts) + 1;
    return CheckResult::Right;
}

SoundCue ExerciseRun::resolveWrong(WrongChoice choice)
{
    if (choice != WrongChoice::Solve)
        return SoundCue::Retry;
    line.solve();
    runMode = RunMode::AwaitNext;
    plan->solved();
    return SoundCue::Solved;
}

NextResult ExerciseRun::next()
{
    const std::optional<Fact> fact = plan->next();
    // Fact, line and mode stay as the last task left them, and chooseReward() reads them
    // afterwards.
    if (!fact)
        return NextResult::RunEnded;
    pose(*fact);
    return NextResult::NextTask;
}

Reward ExerciseRun::chooseReward(RewardKind rewardKind)
{
    // The second value is true just when the last task ended with a right answer: check() and
    // resolveWrong() both lead to AwaitNext, but solving also locks the line.
    if (!plan->rewardAllowed(rightAnswers, runMode == RunMode::AwaitNext && !line.locked()))
        return Reward::NoReward;
    switch (rewardKind) {
    case RewardKind::Pictures:
        return Reward::PictureReward;
    case RewardKind::Jokes:
        return Reward::JokeReward;
    case RewardKind::Random:
        return plan->randomBelow(2) == 0 ? Reward::JokeReward : Reward::PictureReward;
    case RewardKind::None:
        break;
    }
    return Reward::NoReward;
}

int ExerciseRun::jokeNumber(int jokeCount)
{
    return plan->randomBelow(jokeCount) + 1;
}

int ExerciseRun::pictureNumber(int pictureCount)
{
    return plan->randomBelow(pictureCount) + 1;
}
