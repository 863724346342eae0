// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hint the praise line shows after "Lösen" (UTF-8): how the fact is found
// from one the child already knows, in the task's own signs ("X", "/").
//   8 X 7 = 56: 5 X 7 = 35, 3 X 7 = 21, zusammen 56
//   9 X 7 = 63: 10 X 7 = 70, weniger 7 ist 63
//   6 X 13 = 78: 6 X 10 = 60, 6 X 3 = 18, zusammen 78
//   56 / 7 = 8, denn 8 X 7 = 56
#include "facts/fact.h"

#include <string>

std::string solveHint(const Fact& fact);
