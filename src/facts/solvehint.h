// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hint the praise line shows after "Lösen" (UTF-8): how the fact is found
// from one the child already knows, in the task's own signs ("X", "/"); each
// step is a true statement of its own. Rows and factors 1, 2 and 10 get their
// plain rule.
//   8 X 7 = 56: 5 X 7 = 35, 3 X 7 = 21, zusammen 56
//   9 X 7 = 63: 10 X 7 = 70, minus 7 ist 63
//   5 X 7 = 35: 10 X 7 = 70, die Hälfte davon ist 35
//   6 X 13 = 78: 6 X 10 = 60, 6 X 3 = 18, zusammen 78
//   1 X 7 = 7: Mal 1 bleibt die Zahl gleich
//   56 / 7 = 8, denn 8 X 7 = 56
#include "facts/fact.h"

#include <string>

std::string solveHint(const Fact& fact);
