// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/mixeddraw.h"

#include <utility>

std::vector<Fact> chosenFacts(const MixedChoice& choice)
{
    std::vector<Fact> facts;
    for (Operation kind : { Operation::Multiplication, Operation::Division }) {
        if (!(kind == Operation::Division ? choice.divide : choice.multiply))
            continue;
        for (int row : choice.rows)
            for (int number = 1; number <= numbersInRow(kind); ++number)
                facts.push_back(Fact { kind, row, number });
    }
    return facts;
}

// Round after round, each round every fact once in a fresh order; a round
// that would start with the fact the last one ended with starts with another.
std::vector<Fact> drawMixed(const std::vector<Fact>& facts, int count, QRandomGenerator& random)
{
    std::vector<Fact> plan;
    if (facts.empty())
        return plan;
    while (int(plan.size()) < count) {
        std::vector<Fact> round = facts;
        for (size_t i = round.size(); i > 1; --i)
            std::swap(round[i - 1], round[random.bounded(quint32(i))]);
        if (!plan.empty() && round.size() > 1 && round.front() == plan.back())
            std::swap(round.front(), round[1 + random.bounded(quint32(round.size() - 1))]);
        for (const Fact& fact : round)
            if (int(plan.size()) < count)
                plan.push_back(fact);
    }
    return plan;
}
