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
    void pose(std::string taskText, int answer);
    // Digit d (0..9) into the next free place; false when refused (locked, all
    // places full, or not a digit).
    bool typeDigit(int d);
    // Takes back the last typed digit; false when locked or nothing is typed.
    bool eraseDigit();
    // The typed digits as a number; none typed counts as 0.
    long long typedValue() const;
    // Shows the solution and locks the line.
    void solve();

    const std::string& taskText() const { return taskLine; }
    const std::string& answerText() const { return answerDigits; }
    int answerLen() const { return static_cast<int>(answerDigits.size()); }
    const std::string& solvedText() const { return solutionLine; }
    const std::string& displayText() const { return shownLine; }
    // The digits typed and not erased, as characters '0'..'9'.
    const std::string& typed() const { return typedDigits; }
    int typedCount() const { return static_cast<int>(typedDigits.size()); }
    bool locked() const { return solutionShown; }

private:
    std::string taskLine;
    std::string answerDigits;
    std::string solutionLine;
    std::string shownLine;
    std::string typedDigits;
    bool solutionShown = false;
};
