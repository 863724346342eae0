// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The task line of a run as the child sees it: the task ("3 X 7 = "), one
// place per digit of the answer ('?' until a digit is typed there), the typed
// digits, and once solved the whole solution, locked. The run of one row and
// the practice runs keep their line in one of these.
#include <string>

class AnswerLine {
public:
    // A new task with its answer: no digit typed, not locked.
    void Pose(std::string taskText, int answer);
    // Digit d (0..9) into the next free place; false when refused (locked, all
    // places full, or not a digit).
    bool TypeDigit(int d);
    // Takes back the last typed digit; false when locked or nothing is typed.
    bool EraseDigit();
    // The typed digits as a number; none typed counts as 0.
    long long TypedValue() const;
    // Shows the solution and locks the line.
    void Solve();

    const std::string& TaskText() const { return taskText; }
    const std::string& AnswerText() const { return answerText; }
    int AnswerLen() const { return static_cast<int>(answerText.size()); }
    const std::string& SolvedText() const { return solvedText; }
    const std::string& DisplayText() const { return displayText; }
    // The digits typed and not erased, as characters '0'..'9'.
    const std::string& Typed() const { return typed; }
    int TypedCount() const { return static_cast<int>(typed.size()); }
    bool Locked() const { return locked; }

private:
    std::string taskText;
    std::string answerText;
    std::string solvedText;
    std::string displayText;
    std::string typed;
    bool locked = false;
};
