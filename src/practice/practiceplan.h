// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plan of a practice run: its facts come from a list made beforehand (the
// weak facts, or a mixed draw of rows), and a fact answered wrongly is asked
// again a little later (TaskQueue) until the child answers it right at the
// first try. After "Lösen" it gives a hint that shows how to find the result.
// The reward, as a child can say it back: "Belohnung, wenn du jede Aufgabe am
// Ende selbst gerechnet hast" - no fact's last showing ended with "Lösen".
// It draws from its own generator, so the program's shared random source
// keeps its sequence.
#include "exercise/taskplan.h"
#include "practice/taskqueue.h"

#include <QRandomGenerator>
#include <set>
#include <vector>

class PracticePlan : public TaskPlan {
public:
    // `planned`: the facts to ask, in order; their number is the task count.
    // An empty plan asks 1 X 1.
    PracticePlan(std::vector<Fact> planned, QRandomGenerator random);

    std::unique_ptr<TaskPlan> clone() const override { return std::make_unique<PracticePlan>(*this); }
    // The seed of the shared source is not used: this plan has its own generator.
    Fact start(unsigned seed) override;
    std::optional<Fact> next() override;
    bool hasMore() const override { return tasks.hasMore(); }
    // Retried or solved, the fact comes back two or three tasks later.
    void missed() override;
    void solved() override;
    // No reward while a fact still waits to be asked again (a run left early)
    // or when the last showing of any fact ended with "Lösen".
    bool rewardAllowed(int rightAnswers, bool endedRight) const override;
    // 0..n-1 from the plan's own generator; 0 for n below 1.
    int randomBelow(int n) override;
    int taskCount() const override { return tasks.plannedCount(); }
    int taskNo() const override { return tasks.plannedAsked(); }
    std::string hint(const Fact& fact) const override;

    const TaskQueue& queue() const { return tasks; }

private:
    // The fact on show is done with: remembered as solved or not.
    void settleShowing();

    QRandomGenerator random;
    TaskQueue tasks;
    std::optional<Fact> onShow;
    bool shownSolved = false;
    // The facts whose last showing ended with "Lösen".
    std::set<Fact> solvedLast;
};
