// SPDX-License-Identifier: GPL-3.0-or-later
#include "spokentask.h"

#include "tasksource.h"

#include <sstream>

namespace {
const char* operationWords(Operation kind)
{
    return kind == Operation::Division ? " geteilt durch " : " mal ";
}
}

std::string spokenTask(const TaskSource& run)
{
    // The task text is "<a> X <b> = " or "<a> / <b> = ": its first and third
    // words are the two numbers.
    std::istringstream words(run.taskText());
    std::string first, sign, second;
    words >> first >> sign >> second;
    if (second.empty())
        return std::string();
    const char* operation = operationWords(run.kind());
    std::string answer = "?";
    if (run.locked())
        answer = run.answerText();
    else if (run.typedCount() > 0)
        answer = run.typed();
    return first + operation + second + " ist gleich " + answer;
}

std::string spokenTaskPlace(const TaskSource& run)
{
    return "Aufgabe " + std::to_string(run.taskNo()) + " von " + std::to_string(run.taskCount());
}

std::string spokenTableLine(int row, Operation kind, int i)
{
    // "i X row = i·row", or "i·row : row = i".
    const bool division = kind == Operation::Division;
    const int first = division ? i * row : i;
    const int result = division ? i : i * row;
    return std::to_string(first) + operationWords(kind) + std::to_string(row) + " ist gleich "
        + std::to_string(result);
}
