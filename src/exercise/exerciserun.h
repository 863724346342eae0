// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One exercise run without a window, driven by a plan (taskplan.h) that
// chooses its facts. The exercise dialog builds the run, seeds it with
// start(), turns the child's digit keys, Backspace and answer command into
// typeDigit() / eraseDigit() / check() / resolveWrong() / next(), and paints
// what the read accessors hold (displayText(), solvedText(), mode() ...). At
// the end it asks chooseReward() and then jokeNumber() or pictureNumber(). The
// run keeps the task line, the mode, the praise and the counters; every
// random number comes from the plan's source.
#include "exercise/answerline.h"
#include "exercise/taskplan.h"
#include "facts/fact.h"

#include <cstdint>
#include <memory>
#include <string>

// AwaitAnswer: the answer button reads "&OK"; AwaitNext: it reads "&Nächste".
enum class RunMode { AwaitAnswer, AwaitNext };

enum class CheckResult { Right, Wrong };

// The values the wrong-answer dialog returns for "&Nochmal" and "&Lösen".
enum class WrongChoice { Retry = 1, Solve = 2 };

enum class NextResult { NextTask, RunEnded };

// The reward kinds as the settings store them.
enum class RewardKind : std::int16_t { Pictures = 0, Jokes = 1, Random = 2, None = 3 };

enum class Reward { PictureReward, JokeReward, NoReward };

// The sounds that belong to the run's events; the dialog plays them.
enum class SoundCue { None, Retry, Solved, Joke, Picture };

// The WAV file of a cue ("gemein.wav" ...); "" for SoundCue::None.
const char* soundCueFile(SoundCue cue);

// The cue played before a reward is shown: "nananana.wav" for a joke,
// "beifall.wav" for a picture, none otherwise.
SoundCue rewardCue(Reward reward);

// A stored reward kind; values outside 0..3 (a hand-edited settings file)
// mean no reward.
RewardKind rewardKindFromStored(int value);

class ExerciseRun {
public:
    ExerciseRun(std::unique_ptr<TaskPlan> plan, int praiseCount);
    // The run of one row (RowPlan). A task count below 1 is taken as 1: the
    // run poses one task and rewards it when it is answered right.
    ExerciseRun(int row, Operation kind, int taskCount, int praiseCount);
    // A copy of the run as it stands, plan included.
    ExerciseRun(const ExerciseRun& other);
    ExerciseRun(ExerciseRun&&) = default;
    ExerciseRun& operator=(ExerciseRun&&) = default;
    ~ExerciseRun();

    // Seeds the plan's random source and poses the first task.
    void start(unsigned seed);

    // Digit d (0..9) into the next free place; false when refused (solution on
    // show, all places full, or not a digit).
    bool typeDigit(int d);
    // Takes back the last typed digit; false when refused (solution on show or
    // nothing typed).
    bool eraseDigit();

    // Checks the typed digits (none typed counts as 0). Right: counts the task,
    // draws the praise and moves to AwaitNext. Wrong tells the plan and
    // changes nothing else. Outside AwaitAnswer it changes nothing and answers
    // Wrong.
    CheckResult check();
    // After a wrong check: Retry keeps everything (cue "gemein.wav"); Solve
    // shows the solution, locks the line and moves to AwaitNext (cue "tusch.wav").
    SoundCue resolveWrong(WrongChoice choice);
    // True while the current task is the run's last: the next answer command
    // in AwaitNext ends the run instead of posing another task.
    bool isLastTask() const { return !plan->hasMore(); }
    // In AwaitNext: poses the next task, or ends the run after the last one.
    NextResult next();

    // Once, after RunEnded: no reward unless the plan allows it; otherwise by
    // kind (Random draws 0 joke / 1 picture).
    Reward chooseReward(RewardKind kind);
    // The joke to show, 1..jokeCount (1 when the count is 0): file "witz<N>.dat".
    int jokeNumber(int jokeCount);
    // The picture to show, 1..pictureCount (1 when the count is 0).
    int pictureNumber(int pictureCount);
    // How to find the current task's result once solved; empty for none.
    std::string solveHint() const { return plan->hint(current); }

    // The task on show.
    const Fact& fact() const { return current; }
    int row() const { return current.row; }
    Operation operation() const { return current.operation; }
    int taskCount() const { return plan->taskCount(); }
    int taskNo() const { return plan->taskNo(); }
    int rightCount() const { return rightAnswers; }
    int expected() const { return factResult(current); }
    const std::string& answerText() const { return line.answerText(); }
    int answerLen() const { return line.answerLen(); }
    const std::string& taskText() const { return line.taskText(); }
    const std::string& solvedText() const { return line.solvedText(); }
    const std::string& displayText() const { return line.displayText(); }
    // The digits typed and not erased, as characters '0'..'9'.
    const std::string& typed() const { return line.typed(); }
    int typedCount() const { return line.typedCount(); }
    bool locked() const { return line.locked(); }
    RunMode mode() const { return runMode; }
    int praiseCount() const { return praiseTexts; }
    int praiseIndex() const { return currentPraise; }

private:
    void pose(const Fact& fact);

    std::unique_ptr<TaskPlan> plan;
    int praiseTexts;
    Fact current;
    int rightAnswers = 0;
    AnswerLine line;
    RunMode runMode = RunMode::AwaitAnswer;
    int currentPraise = -1;
};
