// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/practiceplan.h"

#include "facts/solvehint.h"

#include <utility>

namespace {
// Gives the queue at least one fact, which start() relies on when it dereferences the first task.
std::vector<Fact> atLeastOne(std::vector<Fact> planned)
{
    if (planned.empty())
        planned.push_back(Fact { Operation::Multiplication, 1, 1 });
    return planned;
}
}

PracticePlan::PracticePlan(std::vector<Fact> planned, QRandomGenerator random)
    : random(std::move(random))
    , tasks(atLeastOne(std::move(planned)))
{
}

Fact PracticePlan::start(unsigned)
{
    onShow = tasks.next();
    shownSolved = false;
    return *onShow;
}

void PracticePlan::settleShowing()
{
    if (!onShow)
        return;
    // Only the latest showing counts: a fact solved earlier leaves the set once a later showing
    // ends without solved().
    if (shownSolved)
        solvedLast.insert(*onShow);
    else
        solvedLast.erase(*onShow);
    shownSolved = false;
}

std::optional<Fact> PracticePlan::next()
{
    // Must run before `onShow` is replaced, or the outcome would be booked on the wrong fact.
    settleShowing();
    onShow = tasks.next();
    return onShow;
}

void PracticePlan::solved()
{
    shownSolved = true;
}

void PracticePlan::missed()
{
    tasks.missed(2 + randomBelow(2));
}

bool PracticePlan::rewardAllowed(int, bool endedRight) const
{
    // The fact on show is not settled yet, so its own flag is tested beside the set.
    return tasks.waiting() == 0 && endedRight && !shownSolved && solvedLast.empty();
}

int PracticePlan::randomBelow(int n)
{
    return n < 1 ? 0 : static_cast<int>(random.bounded(quint32(n)));
}

std::string PracticePlan::hint(const Fact& fact) const
{
    return solveHint(fact);
}
