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
    line.Pose(FactTaskText(fact), FactResult(fact));
    mode = RunMode::AwaitAnswer;
    praiseIndex = -1;
}

bool PracticeRun::TypeDigit(int d)
{
    return line.TypeDigit(d);
}

bool PracticeRun::EraseDigit()
{
    return line.EraseDigit();
}

CheckResult PracticeRun::Check()
{
    if (mode != RunMode::AwaitAnswer)
        return CheckResult::Wrong;
    if (line.TypedValue() != FactResult(fact)) {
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
        return SoundCue::Retry;
    line.Solve();
    mode = RunMode::AwaitNext;
    return SoundCue::Solved;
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
    if (queue.Waiting() > 0 || mode != RunMode::AwaitNext || line.Locked())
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
