// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One exercise run without a window. The exercise dialog builds the run, seeds
// it with Start, turns the child's digit keys, Backspace and answer command
// into TypeDigit / EraseDigit / Check / ResolveWrong / Next, and paints what the
// read accessors hold (DisplayText, SolvedText, Mode ...). At the end it asks
// ChooseReward and then JokeNumber or PictureKey. Every random number comes from
// the shared source in randomsource.h, in a fixed order: one per task posed, one
// per right answer (the praise), then one for a random reward kind and one for
// the joke number or picture key.
//
// The run's values are read through const accessors named as the values are
// called throughout the program (Row(), TaskNo(), DisplayText() ...); the
// fields behind them are private and spelt in lower case.
#include "exercise/answerline.h"
#include "exercise/tasksource.h"

#include <cstdint>
#include <string>

// The WAV file of a cue ("gemein.wav" ...); "" for SoundCue::None.
const char* soundCueFile(SoundCue cue);

// The cue played before a reward is shown: "nananana.wav" for a joke,
// "beifall.wav" for a picture, none otherwise.
SoundCue rewardCue(Reward reward);

// A stored reward kind; values outside 0..3 (a hand-edited settings file)
// mean no reward.
RewardKind rewardKindFromStored(int value);

class ExerciseRun : public TaskSource {
public:
    // A task count below 1 is taken as 1: the run poses one task and rewards
    // it when it is answered right.
    ExerciseRun(int row, Operation kind, int taskCount, int praiseCount);

    // Seeds the random source (low 16 bits) and poses the first task.
    void start(unsigned seed) override;
    // Poses a fresh task of the row: draws its random part, builds its texts
    // and clears the typed digits.
    void newTask();

    // Digit d (0..9) into the next free place; false when refused (solution on
    // show, all places full, or not a digit).
    bool typeDigit(int d) override;
    // Takes back the last typed digit; false when refused (solution on show or
    // nothing typed).
    bool eraseDigit() override;

    // Checks the typed digits (none typed counts as 0). Right: counts the task,
    // draws the praise and moves to AwaitNext. Wrong changes nothing. Outside
    // AwaitAnswer it changes nothing and answers Wrong.
    CheckResult check() override;
    // After a wrong check: Retry keeps everything (cue "gemein.wav"); Solve
    // shows the solution, locks the line and moves to AwaitNext (cue "tusch.wav").
    SoundCue resolveWrong(WrongChoice choice) override;
    // In AwaitNext: poses the next task, or ends the run after the last one.
    bool isLastTask() const override { return currentTaskNo >= tasksInRun; }
    NextResult next() override;

    // Once, after RunEnded: no reward unless every task was answered right;
    // otherwise by kind (Random draws 0 joke / 1 picture).
    Reward chooseReward(RewardKind kind) override;
    // The joke to show, 1..jokeCount (1 when the count is 0): file "witz<N>.dat".
    int jokeNumber(int jokeCount) override;
    // The picture to show, 1..pictureCount (1 when the count is 0).
    int pictureNumber(int pictureCount) override;

    Fact fact() const override { return currentFact; }
    int row() const override { return runRow; }
    Operation kind() const override { return runKind; }
    int taskCount() const override { return tasksInRun; }
    int taskNo() const override { return currentTaskNo; }
    int rightCount() const { return rightAnswers; }
    int expected() const override { return expectedResult; }
    const std::string& answerText() const override { return line.answerText(); }
    int answerLen() const override { return line.answerLen(); }
    const std::string& taskText() const override { return line.taskText(); }
    const std::string& solvedText() const override { return line.solvedText(); }
    const std::string& displayText() const override { return line.displayText(); }
    // The digits typed and not erased, as characters '0'..'9'.
    const std::string& typed() const override { return line.typed(); }
    int typedCount() const override { return line.typedCount(); }
    bool locked() const override { return line.locked(); }
    RunMode mode() const override { return runMode; }
    int praiseCount() const { return praiseTexts; }
    int praiseIndex() const override { return currentPraise; }

private:
    int runRow;
    Operation runKind;
    int tasksInRun;
    int praiseTexts;
    int currentTaskNo = 1;
    int rightAnswers = 0;
    Fact currentFact { runKind, runRow, 0 };
    int expectedResult = 0;
    AnswerLine line;
    RunMode runMode = RunMode::AwaitAnswer;
    int currentPraise = -1;
};
