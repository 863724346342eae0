// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Gemischte Reihen": the facts of the chosen rows (every multiplier 1..10
// and quotient 1..9 of each row, for the chosen operations) and a draw of a
// run's tasks from them, evenly (every fact as often as any other, give or
// take one) and never the same fact twice in a row.
#include "facts/fact.h"
#include "settings/mixedchoice.h"

#include <QRandomGenerator>
#include <vector>

std::vector<Fact> chosenFacts(const MixedChoice& choice);
std::vector<Fact> drawMixed(const std::vector<Fact>& facts, int count, QRandomGenerator& random);
