// SPDX-License-Identifier: GPL-3.0-or-later
#include "spokentask.h"

#include "tasksource.h"

#include <sstream>

namespace {
const char* OperationWords(Operation kind)
{
    return kind == Operation::Division ? " geteilt durch " : " mal ";
}
}

std::string SpokenTask(const TaskSource& run)
{
    // The task text is "<a> X <b> = " or "<a> / <b> = ": its first and third
    // words are the two numbers.
    std::istringstream words(run.TaskText());
    std::string first, sign, second;
    words >> first >> sign >> second;
    if (second.empty())
        return std::string();
    const char* operation = OperationWords(run.Kind());
    std::string answer = "?";
    if (run.Locked())
        answer = run.AnswerText();
    else if (run.TypedCount() > 0)
        answer = run.Typed();
    return first + operation + second + " ist gleich " + answer;
}

std::string SpokenTaskPlace(const TaskSource& run)
{
    return "Aufgabe " + std::to_string(run.TaskNo()) + " von " + std::to_string(run.TaskCount());
}

std::string SpokenTableLine(int row, Operation kind, int i)
{
    // "i X row = i·row", or "i·row : row = i".
    const bool division = kind == Operation::Division;
    const int first = division ? i * row : i;
    const int result = division ? i : i * row;
    return std::to_string(first) + OperationWords(kind) + std::to_string(row) + " ist gleich "
        + std::to_string(result);
}
