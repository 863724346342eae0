// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every way the program writes a fact as text (UTF-8), in one place, so the
// task line, the spoken task, the solution table, the memory cards, the map
// and the export say a fact the same way.
#include "facts/fact.h"

#include <string>

enum class FactFormat {
    // The exercise's task line before the answer: "8 X 7 = ", "56 / 7 = ".
    Task,
    // The task line in words before the answer: "8 mal 7 ist gleich ",
    // "56 geteilt durch 7 ist gleich ".
    Spoken,
    // A task card of the memory game: "8 X 7", "56 : 7".
    Card,
    // A line of the solution table: "8 X 7 = 56", "56 : 7 = 8".
    TableLine,
    // A fact in the mastery map: "8 × 7", "56 : 7".
    Map,
    // A fact in words, as a screen reader says it: "8 mal 7", "56 geteilt
    // durch 7".
    Words,
};

std::string factText(const Fact& fact, FactFormat format);

// The operation as the export and the map's row lines name it: "mal",
// "geteilt".
const char* operationWord(Operation operation);

// A text with arithmetic signs in words, as a screen reader should say it:
// "X" or "x", "/", ":" and "=" between two numbers, each with one blank on
// either side, become "mal", "geteilt durch" and "ist gleich" ("Beispiel :
// 2 x 1 = 2" is "Beispiel : 2 mal 1 ist gleich 2"). Every other character
// stays as it is.
std::string spokenSigns(const std::string& text);
