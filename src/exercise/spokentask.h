// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The task line as words, for screen readers and other assistive tools that
// cannot read the painted line: "3 mal 7 ist gleich ?", then the digits as
// they are typed ("3 mal 7 ist gleich 2"), and the answer once the solution
// is on show.
#include "exercise/exerciserun.h"

#include <string>

std::string spokenTask(const ExerciseRun& run);

// Where the task stands in the run: "Aufgabe 3 von 10".
std::string spokenTaskPlace(const ExerciseRun& run);

// A line of a row's solution table in words, as the task line says
// its tasks: "3 mal 7 ist gleich 21", "21 geteilt durch 7 ist gleich 3".
std::string spokenTableLine(const Fact& fact);
