// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an exercise run asks and how (exerciserun.h drives one): the facts in
// their order, what a wrong answer does, whether the ended run earns a
// reward, the random source the run draws praise and reward from, and the
// hint after "Lösen". The row plan (rowplan.h) asks one row from the
// program's shared random source; the practice plan asks planned facts from
// its own generator, so which plan runs never changes another's sequence.
#include "facts/fact.h"

#include <memory>
#include <optional>
#include <string>

class TaskPlan {
public:
    virtual ~TaskPlan() = default;
    // A copy of the plan as it stands, for a copy of its run.
    virtual std::unique_ptr<TaskPlan> clone() const = 0;

    // Seeds the plan's random source where it uses the seed, and gives the
    // first fact.
    virtual Fact start(unsigned seed) = 0;
    // The fact after the current one; nothing once the run is done.
    virtual std::optional<Fact> next() = 0;
    // Whether another fact follows the current one.
    virtual bool hasMore() const = 0;
    // The current fact was answered wrongly (once for each wrong check).
    virtual void missed() = 0;
    // The current fact was shown with "Lösen" (after its wrong check).
    virtual void solved() { }
    // Whether the ended run earns a reward: `rightAnswers` answers were right,
    // and `endedRight` tells whether the last task was answered right rather
    // than solved.
    virtual bool rewardAllowed(int rightAnswers, bool endedRight) const = 0;
    // A number 0..n-1 from the plan's random source.
    virtual int randomBelow(int n) = 0;

    // The planned tasks, and the place of the current one among them (from 1).
    virtual int taskCount() const = 0;
    virtual int taskNo() const = 0;

    // A short line (UTF-8) that shows how to find the fact's result once it
    // has been solved; empty for a plan that gives no hints.
    virtual std::string hint(const Fact& fact) const = 0;
};
