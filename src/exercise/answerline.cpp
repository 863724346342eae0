// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/answerline.h"

#include <utility>

// Builds a task's texts together in pose(), so that until solve() shownLine is the task followed
// by one place per answer digit, and the number of typed digits gives the place to fill next or to
// clear after an erase.
void AnswerLine::pose(std::string task, int answer)
{
    taskLine = std::move(task);
    answerDigits = std::to_string(answer);
    solutionLine = taskLine + answerDigits;
    shownLine = taskLine + std::string(answerDigits.size(), '?');
    typedDigits.clear();
    solutionShown = false;
}

bool AnswerLine::typeDigit(int d)
{
    if (solutionShown || d < 0 || d > 9 || typedCount() >= answerLen())
        return false;
    shownLine[taskLine.size() + typedDigits.size()] = static_cast<char>('0' + d);
    typedDigits.push_back(static_cast<char>('0' + d));
    return true;
}

bool AnswerLine::eraseDigit()
{
    if (solutionShown || typedDigits.empty())
        return false;
    // Popped first, so that the new size is the index of the place just freed.
    typedDigits.pop_back();
    shownLine[taskLine.size() + typedDigits.size()] = '?';
    return true;
}

long long AnswerLine::typedValue() const
{
    long long value = 0;
    for (char c : typedDigits)
        value = value * 10 + (c - '0');
    return value;
}

void AnswerLine::solve()
{
    shownLine = solutionLine;
    solutionShown = true;
}
