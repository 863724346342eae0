// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/practicerun.h"

#include "practice/solvehint.h"

#include <utility>

namespace {
std::vector<Fact> AtLeastOne(std::vector<Fact> planned)
{
    if (planned.empty())
        planned.push_back(Fact {});
    return planned;
}
}

PracticeRun::PracticeRun(std::vector<Fact> planned, int praiseCount, QRandomGenerator random)
    : random(std::move(random))
    , queue(AtLeastOne(std::move(planned)))
    , praiseCount(praiseCount)
{
}

int PracticeRun::Below(int n)
{
    return n < 1 ? 0 : static_cast<int>(random.bounded(quint32(n)));
}

void PracticeRun::Start(unsigned)
{
    Pose(*queue.Next());
}

void PracticeRun::Pose(const Fact& next)
{
    fact = next;
    taskText = FactTaskText(fact);
    answerText = std::to_string(FactResult(fact));
    solvedText = taskText + answerText;
    displayText = taskText + std::string(answerText.size(), '?');
    typed.clear();
    locked = false;
    mode = RunMode::AwaitAnswer;
    praiseIndex = -1;
}

bool PracticeRun::TypeDigit(int d)
{
    if (locked || d < 0 || d > 9 || TypedCount() >= AnswerLen())
        return false;
    displayText[taskText.size() + typed.size()] = static_cast<char>('0' + d);
    typed.push_back(static_cast<char>('0' + d));
    return true;
}

bool PracticeRun::EraseDigit()
{
    if (locked || typed.empty())
        return false;
    typed.pop_back();
    displayText[taskText.size() + typed.size()] = '?';
    return true;
}

CheckResult PracticeRun::Check()
{
    if (mode != RunMode::AwaitAnswer)
        return CheckResult::Wrong;
    if (typed != answerText) {
        // Retried or solved, the fact comes back two or three tasks later.
        queue.Missed(2 + Below(2));
        return CheckResult::Wrong;
    }
    mode = RunMode::AwaitNext;
    praiseIndex = Below(praiseCount) + 1;
    return CheckResult::Right;
}

SoundCue PracticeRun::ResolveWrong(WrongChoice choice)
{
    if (choice != WrongChoice::Solve)
        return SoundCue::Gemein;
    displayText = solvedText;
    locked = true;
    mode = RunMode::AwaitNext;
    return SoundCue::Tusch;
}

NextResult PracticeRun::Next()
{
    const std::optional<Fact> next = queue.Next();
    if (!next)
        return NextResult::RunEnded;
    Pose(*next);
    return NextResult::NextTask;
}

std::string PracticeRun::PraiseKey() const
{
    return "lob" + std::to_string(praiseIndex);
}

Reward PracticeRun::ChooseReward(RewardKind kind)
{
    if (queue.Waiting() > 0 || mode != RunMode::AwaitNext || locked)
        return Reward::NoReward;
    switch (kind) {
    case RewardKind::Pictures:
        return Reward::PictureReward;
    case RewardKind::Jokes:
        return Reward::JokeReward;
    case RewardKind::Random:
        return Below(2) == 0 ? Reward::JokeReward : Reward::PictureReward;
    case RewardKind::None:
        break;
    }
    return Reward::NoReward;
}

int PracticeRun::JokeNumber(int jokeCount)
{
    return Below(jokeCount) + 1;
}

std::string PracticeRun::PictureKey(int pictureCount)
{
    return "Bild" + std::to_string(Below(pictureCount) + 1);
}

std::string PracticeRun::SolveHint() const
{
    return SolveHintFor(fact).toStdString();
}
