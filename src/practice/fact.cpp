// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/fact.h"

// Divisions are built backwards from row times number, so they come out whole: row 6 and number 4
// ask 24 / 6, and the number is the result.
int factResult(const Fact& fact)
{
    return fact.kind == Operation::Division ? fact.number : fact.row * fact.number;
}

std::string factTaskText(const Fact& fact)
{
    if (fact.kind == Operation::Division)
        return std::to_string(fact.row * fact.number) + " / " + std::to_string(fact.row) + " = ";
    return std::to_string(fact.number) + " X " + std::to_string(fact.row) + " = ";
}

int highestNumber(Operation kind)
{
    return kind == Operation::Division ? 9 : 10;
}
