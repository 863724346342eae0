// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/practicerun.h"

#include "facts/facttext.h"
#include "facts/solvehint.h"

#include <utility>

namespace {
// Runs a practice session as a small state machine over a queue of facts and an answer line.
// start() and next() take a fact from the queue and pose it; check() compares the typed value, and
// a right answer or a solve moves the mode from AwaitAnswer to AwaitNext. A wrong answer leaves
// the mode alone and reports the miss to the queue. The plan is padded to one fact here, so the
// first request to the queue has a fact to return.
std::vector<Fact> atLeastOne(std::vector<Fact> planned)
{
    if (planned.empty())
        planned.push_back(Fact { Operation::Multiplication, 1, 1 });
    return planned;
}
}

PracticeRun::PracticeRun(std::vector<Fact> planned, int praiseCount, QRandomGenerator random)
    : random(std::move(random))
    , tasks(atLeastOne(std::move(planned)))
    , praiseCount(praiseCount)
{
}

int PracticeRun::below(int n)
{
    // The test comes before the cast, since -1 as quint32 would be 4294967295 and open a huge
    // range.
    return n < 1 ? 0 : static_cast<int>(random.bounded(quint32(n)));
}

void PracticeRun::start(unsigned)
{
    pose(*tasks.next());
}

void PracticeRun::pose(const Fact& next)
{
    current = next;
    line.pose(factText(current, FactFormat::Task), factResult(current));
    runMode = RunMode::AwaitAnswer;
    currentPraise = -1;
}

bool PracticeRun::typeDigit(int d)
{
    return line.typeDigit(d);
}

bool PracticeRun::eraseDigit()
{
    return line.eraseDigit();
}

CheckResult PracticeRun::check()
{
    if (runMode != RunMode::AwaitAnswer)
        return CheckResult::Wrong;
    // The mode stays AwaitAnswer, so the same task can be tried again; the queue ignores further
    // misses of the same asking.
    if (line.typedValue() != factResult(current)) {
        // Retried or solved, the fact comes back two or three tasks later.
        tasks.missed(2 + below(2));
        return CheckResult::Wrong;
    }
    runMode = RunMode::AwaitNext;
    // A praiseCount of 5 gives 1 to 5; after a solve the index stays at -1.
    currentPraise = below(praiseCount) + 1;
    return CheckResult::Right;
}

SoundCue PracticeRun::resolveWrong(WrongChoice choice)
{
    if (choice != WrongChoice::Solve)
        return SoundCue::Retry;
    line.solve();
    runMode = RunMode::AwaitNext;
    return SoundCue::Solved;
}

NextResult PracticeRun::next()
{
    const std::optional<Fact> next = tasks.next();
    if (!next)
        return NextResult::RunEnded;
    pose(*next);
    return NextResult::NextTask;
}

Reward PracticeRun::chooseReward(RewardKind kind)
{
    if (tasks.waiting() > 0 || runMode != RunMode::AwaitNext || line.locked())
        return Reward::NoReward;
    switch (kind) {
    case RewardKind::Pictures:
        return Reward::PictureReward;
    case RewardKind::Jokes:
        return Reward::JokeReward;
    case RewardKind::Random:
        return below(2) == 0 ? Reward::JokeReward : Reward::PictureReward;
    case RewardKind::None:
        break;
    }
    return Reward::NoReward;
}

int PracticeRun::jokeNumber(int jokeCount)
{
    return below(jokeCount) + 1;
}

int PracticeRun::pictureNumber(int pictureCount)
{
    return below(pictureCount) + 1;
}

std::string PracticeRun::solveHint() const
{
    // The leading :: is needed, because the plain name would find this member, which takes no
    // argument.
    return ::solveHint(current);
}
