// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/exerciserun.h"

#include "exercise/randomsource.h"
#include "facts/facttext.h"

#include <algorithm>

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

ExerciseRun::ExerciseRun(int row, Operation kind, int taskCount, int praiseCount)
    : runRow(row)
    , runKind(kind)
    , tasksInRun(std::max(taskCount, 1))
    , praiseTexts(praiseCount)
{
}

void ExerciseRun::start(unsigned seed)
{
    seedRandom(seed);
    newTask();
}

void ExerciseRun::newTask()
{
    // The quotient is 1..9, the multiplier 1..10: one draw each, 0 taken as 1.
    const int drawn = randomBelow(runKind == Operation::Division ? 10 : 11);
    currentFact = Fact { runKind, runRow, std::max(drawn, 1) };
    expectedResult = factResult(currentFact);
    line.pose(factText(currentFact, FactFormat::Task), expectedResult);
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
    if (line.typedValue() != expectedResult)
        return CheckResult::Wrong;
    ++rightAnswers;
    runMode = RunMode::AwaitNext;
    currentPraise = randomBelow(praiseTexts) + 1;
    return CheckResult::Right;
}

SoundCue ExerciseRun::resolveWrong(WrongChoice choice)
{
    if (choice != WrongChoice::Solve)
        return SoundCue::Retry;
    line.solve();
    runMode = RunMode::AwaitNext;
    return SoundCue::Solved;
}

NextResult ExerciseRun::next()
{
    if (currentTaskNo >= tasksInRun)
        return NextResult::RunEnded;
    runMode = RunMode::AwaitAnswer;
    newTask();
    currentPraise = -1;
    ++currentTaskNo;
    return NextResult::NextTask;
}

Reward ExerciseRun::chooseReward(RewardKind rewardKind)
{
    if (rightAnswers != tasksInRun)
        return Reward::NoReward;
    switch (rewardKind) {
    case RewardKind::Pictures:
        return Reward::PictureReward;
    case RewardKind::Jokes:
        return Reward::JokeReward;
    case RewardKind::Random:
        return randomBelow(2) == 0 ? Reward::JokeReward : Reward::PictureReward;
    case RewardKind::None:
        break;
    }
    return Reward::NoReward;
}

int ExerciseRun::jokeNumber(int jokeCount)
{
    return randomBelow(jokeCount) + 1;
}

int ExerciseRun::pictureNumber(int pictureCount)
{
    return randomBelow(pictureCount) + 1;
}
