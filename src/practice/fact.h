// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One fact of the tables: the operation, the row (factor or divisor) and the
// number (multiplier or quotient), as the exercise dialog reports it.
#include "exercise/tasksource.h"

#include <string>

struct Fact {
    Operation kind = Operation::Multiplication;
    int row = 1;
    int number = 1;

    bool operator==(const Fact&) const = default;
};

// The task's result: the product, or the quotient.
int factResult(const Fact& fact);
// The task as the exercise dialog shows it, without the answer: "8 X 7 = "
// or "56 / 7 = ".
std::string factTaskText(const Fact& fact);
// The largest number a row is asked with: 10 for multiplication, 9 for division.
int highestNumber(Operation kind);
