// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A practice run: the exercise dialog drives it like the run of one row, but
// its facts come from a plan (the weak facts, or a mixed draw of rows) and a
// fact answered wrongly is asked again a little later (TaskQueue) until the
// child answers it right at the first try. After "Lösen" it gives a hint that
// shows how to find the result. It draws praise and reward from its own
// generator, so the program's shared random source keeps its sequence.
#include "exercise/answerline.h"
#include "exercise/tasksource.h"
#include "facts/fact.h"
#include "practice/taskqueue.h"

#include <QRandomGenerator>
#include <string>
#include <vector>

class PracticeRun : public TaskSource {
public:
    // `planned`: the facts to ask, in order; their number is the task count.
    // An empty plan asks 1 X 1.
    PracticeRun(std::vector<Fact> planned, int praiseCount, QRandomGenerator random);

    // The seed of the shared source is not used: this run has its own generator.
    void start(unsigned seed) override;
    bool typeDigit(int d) override;
    bool eraseDigit() override;
    CheckResult check() override;
    SoundCue resolveWrong(WrongChoice choice) override;
    bool isLastTask() const override { return !tasks.hasMore(); }
    NextResult next() override;

    // No reward while a fact still waits to be asked again (a run left early);
    // otherwise by kind, as for the run of one row.
    Reward chooseReward(RewardKind kind) override;
    int jokeNumber(int jokeCount) override;
    int pictureNumber(int pictureCount) override;
    std::string solveHint() const override;

    const TaskQueue& queue() const { return tasks; }

    Fact fact() const override { return current; }
    int row() const override { return current.row; }
    Operation kind() const override { return current.operation; }
    int taskCount() const override { return tasks.plannedCount(); }
    int taskNo() const override { return tasks.plannedAsked(); }
    int expected() const override { return factResult(current); }
    const std::string& answerText() const override { return line.answerText(); }
    int answerLen() const override { return line.answerLen(); }
    const std::string& taskText() const override { return line.taskText(); }
    const std::string& solvedText() const override { return line.solvedText(); }
    const std::string& displayText() const override { return line.displayText(); }
    const std::string& typed() const override { return line.typed(); }
    int typedCount() const override { return line.typedCount(); }
    bool locked() const override { return line.locked(); }
    RunMode mode() const override { return runMode; }
    int praiseIndex() const override { return currentPraise; }

private:
    void pose(const Fact& next);
    // 0..n-1 from the run's own generator; 0 for n below 1.
    int below(int n);

    QRandomGenerator random;
    TaskQueue tasks;
    int praiseCount;
    Fact current;
    AnswerLine line;
    RunMode runMode = RunMode::AwaitAnswer;
    int currentPraise = -1;
};
