// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/spokentask.h"

#include "facts/facttext.h"

// Builds German phrases for a task, its place in the run and a table line. Wording comes from
// factText, whose Spoken form ends in a blank, so the answer is simply appended.
std::string spokenTask(const ExerciseRun& run)
{
    if (run.taskText().empty())
        return std::string();
    // Stays "?" until a digit is typed; once the run is locked, the answer text takes precedence
    // over typed digits.
    std::string answer = "?";
    if (run.locked())
        answer = run.answerText();
    else if (run.typedCount() > 0)
        answer = run.typed();
    return factText(run.fact(), FactFormat::Spoken) + answer;
}

std::string spokenTaskPlace(const ExerciseRun& run)
{
    return "Aufgabe " + std::to_string(run.taskNo()) + " von " + std::to_string(run.taskCount());
}

std::string spokenTableLine(const Fact& fact)
{
    return factText(fact, FactFormat::Spoken) + std::to_string(factResult(fact));
}
