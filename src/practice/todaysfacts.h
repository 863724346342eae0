// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plan of "Heute üben": from the record's summary of each fact the child
// was asked (progress/practicerecord.h), the facts that are due today:
//   1. "fällig" facts, the longest overdue first;
//   2. "üben" facts, the most recently missed first;
//   3. "fast sicher" facts, the slowest first;
//   4. at most NewFactsPerDay never asked facts of the rows the child has
//      practised (same operation), in a random order.
// Sure facts that are not due wait for their day. Facts a task could not pose
// (a number outside 1..10, or 1..9 for division) are passed over.
#include "facts/fact.h"
#include "progress/practicerecord.h"

#include <QList>
#include <QRandomGenerator>
#include <vector>

// How many never asked facts one day's plan brings in.
constexpr int NewFactsPerDay = 3;

// At most `count` facts (none when count is below 1).
std::vector<Fact> todaysFacts(const QList<FactSummary>& record, int count, QRandomGenerator& random);
// How many tasks today's plan poses: the size of todaysFacts() for the same
// record and count.
int todaysTaskCount(const QList<FactSummary>& record, int count);
