// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the exercise dialog tells whoever listens about each task once its
// answer is settled: which fact it was, how it ended, and how long the child
// took from the task being shown to the first answer command. The dialog
// works the same with no observer; the practice record and the practice runs
// listen through this interface, so the dialog knows nothing of them.
#include "exercise/exerciserun.h"

struct AnsweredTask {
    Fact fact;
    Outcome outcome = Outcome::RightFirstTry;
    // From the task being shown to its first answer command.
    int milliseconds = 0;
};

class AnswerObserver {
public:
    virtual ~AnswerObserver() = default;
    virtual void taskAnswered(const AnsweredTask& task) = 0;
};
