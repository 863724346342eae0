// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plan of "Schwache Aufgaben üben": from the record's summary of each fact
// the child was asked (progress/practicerecord.h), the facts to practise,
// weakest first:
//   1. "üben" facts, the most recently missed first;
//   2. "fast sicher" facts, the slowest first;
//   3. never asked facts of the rows the child has practised (same operation);
//   4. any other facts: the rest of the practised rows, then the rest of the
//      small table of the practised operations, then again from the top.
// Groups 3 and 4 come in a random order. Facts a task could not pose (a
// number outside 1..10, or 1..9 for division) are passed over.
#include "facts/fact.h"
#include "progress/practicerecord.h"

#include <QList>
#include <QRandomGenerator>
#include <vector>

// `count` facts (none when the record holds no fact, or count is below 1).
std::vector<Fact> weakFacts(const QList<FactSummary>& record, int count, QRandomGenerator& random);
