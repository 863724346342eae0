// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the exercise dialog drives: a run of tasks. The dialog turns keys into
// TypeDigit / EraseDigit / Check / ResolveWrong / Next and paints what the read
// accessors hold. ExerciseRun, the run of one row, is one such source; the
// practice runs (weak facts, mixed rows) are others. Every source keeps its
// own random draws, so which source runs never changes another's sequence.
#include "facts/fact.h"

#include <cstdint>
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

class TaskSource {
public:
    virtual ~TaskSource() = default;

    // Seeds the source's draws where it uses the seed and poses the first task.
    virtual void start(unsigned seed) = 0;
    virtual bool typeDigit(int d) = 0;
    virtual bool eraseDigit() = 0;
    virtual CheckResult check() = 0;
    virtual SoundCue resolveWrong(WrongChoice choice) = 0;
    // True while the current task is the run's last: the next answer command
    // in AwaitNext ends the run instead of posing another task.
    virtual bool isLastTask() const = 0;
    virtual NextResult next() = 0;

    virtual Reward chooseReward(RewardKind kind) = 0;
    virtual int jokeNumber(int jokeCount) = 0;
    virtual int pictureNumber(int pictureCount) = 0;
    // A short line (UTF-8) that shows how to find the current task's result
    // once it has been solved; empty for a source that gives no hints.
    virtual std::string solveHint() const { return {}; }

    // The task on show.
    virtual Fact fact() const = 0;
    virtual int row() const = 0;
    virtual Operation kind() const = 0;
    virtual int taskCount() const = 0;
    virtual int taskNo() const = 0;
    virtual int expected() const = 0;
    virtual const std::string& answerText() const = 0;
    virtual int answerLen() const = 0;
    virtual const std::string& taskText() const = 0;
    virtual const std::string& solvedText() const = 0;
    virtual const std::string& displayText() const = 0;
    virtual const std::string& typed() const = 0;
    virtual int typedCount() const = 0;
    virtual bool locked() const = 0;
    virtual RunMode mode() const = 0;
    virtual int praiseIndex() const = 0;
};
