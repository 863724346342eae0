// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The vocabulary every module shares: a fact of the tables (its operation,
// its row and its number), how the child's answer to it ended, and how many
// numbers a row has. The exercise run poses facts, the practice plans choose
// them, the record stores them with their outcome and the map shows them;
// facttext.h writes them as text. Standard library only.
#include <cstdint>

// Stored in the record and in the settings as these values.
enum class Operation : std::int16_t { Multiplication = 0, Division = 1 };

// How a task ended. Stored in the record as these values.
enum class Outcome : std::int16_t {
    RightFirstTry = 0, // right at the first answer command
    RightAfterRetry = 1, // right after one or more "&Nochmal"
    Solved = 2 // shown with "&Lösen"
};

// One fact: row 7, number 8 is "8 X 7" or "56 / 7". The row is the factor or
// the divisor (1 … 1000), the number the multiplier (1 … 10) or the quotient
// (1 … 9).
struct Fact {
    Operation operation = Operation::Multiplication;
    int row = 0;
    int number = 0;

    bool operator==(const Fact&) const = default;
    // By operation, then row, then number. (Spelt out: moc cannot read <compare>.)
    bool operator<(const Fact& other) const
    {
        if (operation != other.operation)
            return operation < other.operation;
        if (row != other.row)
            return row < other.row;
        return number < other.number;
    }
};

// The numbers of a row are 1 … numbersInRow: 10 for multiplication, 9 for
// division.
constexpr int numbersInRow(Operation operation)
{
    return operation == Operation::Division ? 9 : 10;
}

// The fact's answer: the product, or the quotient.
constexpr int factResult(const Fact& fact)
{
    return fact.operation == Operation::Division ? fact.number : fact.row * fact.number;
}

// The first number of the task: the multiplier, or the dividend.
constexpr int firstNumber(const Fact& fact)
{
    return fact.operation == Operation::Division ? fact.row * fact.number : fact.number;
}
