// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/fact.h"

int FactResult(const Fact& fact)
{
    return fact.Kind == Operation::Division ? fact.Number : fact.Row * fact.Number;
}

std::string FactTaskText(const Fact& fact)
{
    if (fact.Kind == Operation::Division)
        return std::to_string(fact.Row * fact.Number) + " / " + std::to_string(fact.Row) + " = ";
    return std::to_string(fact.Number) + " X " + std::to_string(fact.Row) + " = ";
}

int HighestNumber(Operation kind)
{
    return kind == Operation::Division ? 9 : 10;
}
