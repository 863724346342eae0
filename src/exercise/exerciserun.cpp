// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/exerciserun.h"

#include "exercise/randomsource.h"

#include <algorithm>

const char* SoundCueFile(SoundCue cue)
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

SoundCue RewardCue(Reward reward)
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

RewardKind RewardKindFromStored(int value)
{
    if (value < 0 || value > 3)
        return RewardKind::None;
    return static_cast<RewardKind>(value);
}

ExerciseRun::ExerciseRun(int row, Operation kind, int taskCount, int praiseCount)
    : row(row)
    , kind(kind)
    , taskCount(std::max(taskCount, 1))
    , praiseCount(praiseCount)
{
}

void ExerciseRun::Start(unsigned seed)
{
    SeedRandom(seed);
    NewTask();
}

void ExerciseRun::NewTask()
{
    if (kind == Operation::Division) {
        const int k = std::max(RandomBelow(10), 1);
        const int dividend = row * k;
        expected = dividend / row;
        line.Pose(std::to_string(dividend) + " / " + std::to_string(row) + " = ", expected);
    } else {
        const int m = std::max(RandomBelow(11), 1);
        expected = row * m;
        line.Pose(std::to_string(m) + " X " + std::to_string(row) + " = ", expected);
    }
}

bool ExerciseRun::TypeDigit(int d)
{
    return line.TypeDigit(d);
}

bool ExerciseRun::EraseDigit()
{
    return line.EraseDigit();
}

CheckResult ExerciseRun::Check()
{
    if (mode != RunMode::AwaitAnswer)
        return CheckResult::Wrong;
    if (line.TypedValue() != expected)
        return CheckResult::Wrong;
    ++rightCount;
    mode = RunMode::AwaitNext;
    praiseIndex = RandomBelow(praiseCount) + 1;
    return CheckResult::Right;
}

SoundCue ExerciseRun::ResolveWrong(WrongChoice choice)
{
    if (choice != WrongChoice::Solve)
        return SoundCue::Retry;
    line.Solve();
    mode = RunMode::AwaitNext;
    return SoundCue::Solved;
}

NextResult ExerciseRun::Next()
{
    if (taskNo >= taskCount)
        return NextResult::RunEnded;
    mode = RunMode::AwaitAnswer;
    NewTask();
    praiseIndex = -1;
    ++taskNo;
    return NextResult::NextTask;
}

std::string ExerciseRun::PraiseKey() const
{
    return "lob" + std::to_string(praiseIndex);
}

Reward ExerciseRun::ChooseReward(RewardKind rewardKind)
{
    if (rightCount != taskCount)
        return Reward::NoReward;
    switch (rewardKind) {
    case RewardKind::Pictures:
        return Reward::PictureReward;
    case RewardKind::Jokes:
        return Reward::JokeReward;
    case RewardKind::Random:
        return RandomBelow(2) == 0 ? Reward::JokeReward : Reward::PictureReward;
    case RewardKind::None:
        break;
    }
    return Reward::NoReward;
}

int ExerciseRun::JokeNumber(int jokeCount)
{
    return RandomBelow(jokeCount) + 1;
}

std::string ExerciseRun::PictureKey(int pictureCount)
{
    return "Bild" + std::to_string(RandomBelow(pictureCount) + 1);
}
