// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/answerline.h"

#include <utility>

void AnswerLine::Pose(std::string task, int answer)
{
    taskText = std::move(task);
    answerText = std::to_string(answer);
    solvedText = taskText + answerText;
    displayText = taskText + std::string(answerText.size(), '?');
    typed.clear();
    locked = false;
}

bool AnswerLine::TypeDigit(int d)
{
    if (locked || d < 0 || d > 9 || TypedCount() >= AnswerLen())
        return false;
    displayText[taskText.size() + typed.size()] = static_cast<char>('0' + d);
    typed.push_back(static_cast<char>('0' + d));
    return true;
}

bool AnswerLine::EraseDigit()
{
    if (locked || typed.empty())
        return false;
    typed.pop_back();
    displayText[taskText.size() + typed.size()] = '?';
    return true;
}

long long AnswerLine::TypedValue() const
{
    long long value = 0;
    for (char c : typed)
        value = value * 10 + (c - '0');
    return value;
}

void AnswerLine::Solve()
{
    displayText = solvedText;
    locked = true;
}
