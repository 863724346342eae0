// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/weakfacts.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

namespace {
using FactOrder = std::tuple<Operation, int, int>;

// Fills a practice plan of a requested length, weakest facts first. Groups of candidates pass one
// after another through a shared filter that drops facts which cannot be posed or are already
// planned, so the order of the groups decides the priority. If all groups together are too few,
// the plan repeats itself from the start, and at the end it is cut to the requested length.
FactOrder orderOf(const Fact& fact)
{
    return { fact.operation, fact.row, fact.number };
}

bool canBePosed(const Fact& fact)
{
    // The upper limit depends on the operation, so this is meant for facts that have been through
    // asPosed() first.
    return fact.row >= 1 && fact.number >= 1 && fact.number <= numbersInRow(fact.operation);
}

// The fact as a run poses it: a stored operation other than division (a
// damaged record) is asked as multiplication.
Fact asPosed(const Fact& stored)
{
    return Fact { stored.operation == Operation::Division ? Operation::Division : Operation::Multiplication,
        stored.row, stored.number };
}

template <class Compare>
std::vector<Fact> inState(const QList<FactSummary>& record, FactState state, Compare before)
{
    std::vector<FactSummary> chosen;
    std::copy_if(record.begin(), record.end(), std::back_inserter(chosen),
        [state](const FactSummary& summary) { return summary.state == state; });
    // Stable, so facts that compare equal keep the order of the record.
    std::stable_sort(chosen.begin(), chosen.end(), before);
    std::vector<Fact> facts;
    for (const FactSummary& summary : chosen)
        facts.push_back(asPosed(summary.fact));
    return facts;
}

std::vector<Fact> rowFacts(Operation kind, int row)
{
    std::vector<Fact> facts;
    for (int number = 1; number <= numbersInRow(kind); ++number)
        facts.push_back(Fact { kind, row, number });
    return facts;
}

void shuffle(std::vector<Fact>& facts, QRandomGenerator& random)
{
    // Walks from the end and swaps each place with a random one at or before it; lists of 0 or 1
    // facts are left as they are.
    for (size_t i = facts.size(); i > 1; --i)
        std::swap(facts[i - 1], facts[random.bounded(quint32(i))]);
}
}

std::vector<Fact> weakFacts(const QList<FactSummary>& record, int count, QRandomGenerator& random)
{
    std::vector<Fact> plan;
    std::set<FactOrder> planned;
    // The set outlives each call, so later groups may overlap earlier ones: a fact keeps its
    // first, higher place.
    const auto take = [&](const std::vector<Fact>& facts) {
        for (const Fact& fact : facts)
            if (canBePosed(fact) && planned.insert(orderOf(fact)).second)
                plan.push_back(fact);
    };

    take(inState(record, FactState::Practise,
        [](const FactSummary& a, const FactSummary& b) { return a.lastMiss > b.lastMiss; }));
    take(inState(record, FactState::AlmostSure,
        [](const FactSummary& a, const FactSummary& b) { return a.meanMilliseconds > b.meanMilliseconds; }));

    std::set<std::pair<Operation, int>> rows;
    std::set<Operation> kinds;
    std::set<FactOrder> asked;
    for (const FactSummary& summary : record) {
        const Fact fact = asPosed(summary.fact);
        if (!canBePosed(fact))
            continue;
        rows.insert({ fact.operation, fact.row });
        kinds.insert(fact.operation);
        asked.insert(orderOf(fact));
    }
    // Guards the code below: with a practised row the plan gets at least that row's facts, so
    // distinct is not 0 in the modulo, and a negative count does not reach the cast to size_t.
    if (rows.empty() || count < 1)
        return {};
    std::vector<Fact> neverAsked;
    std::vector<Fact> restOfRows;
    for (const auto& [kind, row] : rows)
        for (const Fact& fact : rowFacts(kind, row))
            (asked.count(orderOf(fact)) ? restOfRows : neverAsked).push_back(fact);
    shuffle(neverAsked, random);
    take(neverAsked);
    // Shuffled apart from the unasked facts, so that those stay ahead. Weak facts are in this list
    // too, and take() drops them.
    shuffle(restOfRows, random);
    take(restOfRows);
    std::vector<Fact> smallTable;
    for (Operation kind : kinds)
        for (int row = 1; row <= 10; ++row)
            for (const Fact& fact : rowFacts(kind, row))
                smallTable.push_back(fact);
    shuffle(smallTable, random);
    take(smallTable);

    // More tasks than facts: the plan starts over from its weakest fact.
    const size_t distinct = plan.size();
    // With 100 distinct facts and a count of 105, places 100 to 104 repeat places 0 to 4.
    for (size_t i = 0; plan.size() < size_t(count); ++i)
        plan.push_back(plan[i % distinct]);
    plan.resize(size_t(count));
    return plan;
}
