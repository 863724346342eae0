// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/exerciserun.h"

#include "exercise/randomsource.h"

#include <algorithm>

const char* SoundCueFile(SoundCue cue)
{
    switch (cue) {
    case SoundCue::Gemein:
        return "gemein.wav";
    case SoundCue::Tusch:
        return "tusch.wav";
    case SoundCue::Nananana:
        return "nananana.wav";
    case SoundCue::Beifall:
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
        return SoundCue::Nananana;
    case Reward::PictureReward:
        return SoundCue::Beifall;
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
        taskText = std::to_string(dividend) + " / " + std::to_string(row) + " = ";
        expected = dividend / row;
    } else {
        const int m = std::max(RandomBelow(11), 1);
        taskText = std::to_string(m) + " X " + std::to_string(row) + " = ";
        expected = row * m;
    }
    answerText = std::to_string(expected);
    typed.clear();
    solvedText = taskText + answerText;
    displayText = taskText + std::string(answerText.size(), '?');
}

bool ExerciseRun::TypeDigit(int d)
{
    if (locked || d < 0 || d > 9 || TypedCount() >= AnswerLen())
        return false;
    displayText[taskText.size() + typed.size()] = static_cast<char>('0' + d);
    typed.push_back(static_cast<char>('0' + d));
    return true;
}

bool ExerciseRun::EraseDigit()
{
    if (locked || typed.empty())
        return false;
    typed.pop_back();
    displayText[taskText.size() + typed.size()] = '?';
    return true;
}

CheckResult ExerciseRun::Check()
{
    if (mode != RunMode::AwaitAnswer)
        return CheckResult::Wrong;
    long long answer = 0;
    for (char c : typed)
        answer = answer * 10 + (c - '0');
    if (answer != expected)
        return CheckResult::Wrong;
    ++rightCount;
    mode = RunMode::AwaitNext;
    praiseIndex = RandomBelow(praiseCount) + 1;
    return CheckResult::Right;
}

SoundCue ExerciseRun::ResolveWrong(WrongChoice choice)
{
    if (choice != WrongChoice::Solve)
        return SoundCue::Gemein;
    displayText = solvedText;
    locked = true;
    mode = RunMode::AwaitNext;
    return SoundCue::Tusch;
}

NextResult ExerciseRun::Next()
{
    if (taskNo >= taskCount)
        return NextResult::RunEnded;
    mode = RunMode::AwaitAnswer;
    NewTask();
    locked = false;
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
