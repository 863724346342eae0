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
#include "practice/fact.h"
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
    void Start(unsigned seed) override;
    bool TypeDigit(int d) override;
    bool EraseDigit() override;
    CheckResult Check() override;
    SoundCue ResolveWrong(WrongChoice choice) override;
    bool IsLastTask() const override { return !queue.HasMore(); }
    NextResult Next() override;

    std::string PraiseKey() const override;
    // No reward while a fact still waits to be asked again (a run left early);
    // otherwise by kind, as for the run of one row.
    Reward ChooseReward(RewardKind kind) override;
    int JokeNumber(int jokeCount) override;
    std::string PictureKey(int pictureCount) override;
    std::string SolveHint() const override;

    const Fact& CurrentFact() const { return fact; }
    const TaskQueue& Queue() const { return queue; }

    int Row() const override { return fact.Row; }
    Operation Kind() const override { return fact.Kind; }
    int TaskCount() const override { return queue.PlannedCount(); }
    int TaskNo() const override { return queue.PlannedAsked(); }
    int Expected() const override { return FactResult(fact); }
    const std::string& AnswerText() const override { return line.AnswerText(); }
    int AnswerLen() const override { return line.AnswerLen(); }
    const std::string& TaskText() const override { return line.TaskText(); }
    const std::string& SolvedText() const override { return line.SolvedText(); }
    const std::string& DisplayText() const override { return line.DisplayText(); }
    const std::string& Typed() const override { return line.Typed(); }
    int TypedCount() const override { return line.TypedCount(); }
    bool Locked() const override { return line.Locked(); }
    RunMode Mode() const override { return mode; }
    int PraiseIndex() const override { return praiseIndex; }

private:
    void Pose(const Fact& next);
    // 0..n-1 from the run's own generator; 0 for n below 1.
    int Below(int n);

    QRandomGenerator random;
    TaskQueue queue;
    int praiseCount;
    Fact fact;
    AnswerLine line;
    RunMode mode = RunMode::AwaitAnswer;
    int praiseIndex = -1;
};
