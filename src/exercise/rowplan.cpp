// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/rowplan.h"

#include "exercise/randomsource.h"

#include <algorithm>

// Hands out random facts of one row until the task count is reached. start() seeds and draws the
// first fact, which the initial 1 in posed already counts; next() counts before it draws.
RowPlan::RowPlan(int row, Operation kind, int taskCount)
    : row(row)
    , kind(kind)
    , tasks(std::max(taskCount, 1))
{
}

Fact RowPlan::start(unsigned seed)
{
    seedRandom(seed);
    return draw();
}

std::optional<Fact> RowPlan::next()
{
    if (posed >= tasks)
        return std::nullopt;
    ++posed;
    return draw();
}

Fact RowPlan::draw()
{
    // The quotient is 1..9, the multiplier 1..10: one draw each, 0 taken as 1.
    const int drawn = ::randomBelow(kind == Operation::Division ? 10 : 11);
    // Draws 0 and 1 both give 1, so that number comes up twice as often as any other.
    return Fact { kind, row, std::max(drawn, 1) };
}

bool RowPlan::rewardAllowed(int rightAnswers, bool) const
{
    return rightAnswers == tasks;
}

int RowPlan::randomBelow(int n)
{
    // The :: is needed: without it the member would call itself without end.
    return ::randomBelow(n);
}
