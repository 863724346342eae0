// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plan of a run of one row: a number of tasks of the row, each with its
// multiplier (1..10) or quotient (1..9) drawn from the program's shared
// random source (randomsource.h), one draw per task posed. The praise and
// reward draws go to the same source, so a seeded run draws in one fixed
// order: one per task posed, one per right answer (the praise), then one for
// a random reward kind and one for the joke number or picture key. A reward
// needs every task answered right.
#include "exercise/taskplan.h"

class RowPlan : public TaskPlan {
public:
    // A task count below 1 is taken as 1.
    RowPlan(int row, Operation kind, int taskCount);

    std::unique_ptr<TaskPlan> clone() const override { return std::make_unique<RowPlan>(*this); }
    // Seeds the shared source with the low 16 bits of `seed`.
    Fact start(unsigned seed) override;
    std::optional<Fact> next() override;
    bool hasMore() const override { return posed < tasks; }
    void missed() override { }
    bool rewardAllowed(int rightAnswers, bool endedRight) const override;
    int randomBelow(int n) override;
    int taskCount() const override { return tasks; }
    int taskNo() const override { return posed; }
    std::string hint(const Fact&) const override { return {}; }

private:
    Fact draw();

    int row;
    Operation kind;
    int tasks;
    int posed = 1;
};
