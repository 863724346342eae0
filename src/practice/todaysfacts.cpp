// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/todaysfacts.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {
// Plans a day's practice from the record of past answers. Summaries are filtered by state, sorted,
// turned into facts as a run poses them and gathered without duplicates; a few unasked facts of
// the practised rows follow. The plan and its task count are built from the same two helpers, so a
// change to the selection reaches both, but the limits at the end are written out in each and must
// stay in step.
bool canBePosed(const Fact& fact)
{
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
    // Sorting happens on the summaries, because the facts made from them no longer carry dates or
    // times. Being stable, it keeps ties in record order.
    std::stable_sort(chosen.begin(), chosen.end(), before);
    std::vector<Fact> facts;
    for (const FactSummary& summary : chosen)
        facts.push_back(asPosed(summary.fact));
    return facts;
}

// The never asked facts of the practised rows, in Fact order.
std::vector<Fact> newFactsOfPractisedRows(const QList<FactSummary>& record)
{
    std::set<Fact> asked;
    std::set<std::pair<Operation, int>> rows;
    for (const FactSummary& summary : record) {
        const Fact fact = asPosed(summary.fact);
        if (!canBePosed(fact))
            continue;
        // Facts in every state count as asked, also sure ones that today's plan leaves out.
        asked.insert(fact);
        rows.insert({ fact.operation, fact.row });
    }
    std::vector<Fact> facts;
    for (const auto& [kind, row] : rows) {
        for (int number = 1; number <= numbersInRow(kind); ++number) {
            const Fact fact { kind, row, number };
            if (!asked.count(fact))
                facts.push_back(fact);
        }
    }
    return facts;
}

// Today's facts without the new ones, in their order.
std::vector<Fact> knownFactsOfToday(const QList<FactSummary>& record)
{
    std::vector<Fact> plan;
    std::set<Fact> planned;
    // insert().second is false for a fact already planned, so when two records turn into the same
    // fact, the earlier group keeps it.
    const auto take = [&](const std::vector<Fact>& facts) {
        for (const Fact& fact : facts)
            if (canBePosed(fact) && planned.insert(fact).second)
                plan.push_back(fact);
    };
    take(inState(
        record, FactState::Due, [](const FactSummary& a, const FactSummary& b) { return a.due < b.due; }));
    take(inState(record, FactState::Practise,
        [](const FactSummary& a, const FactSummary& b) { return a.lastMiss > b.lastMiss; }));
    take(inState(record, FactState::AlmostSure,
        [](const FactSummary& a, const FactSummary& b) { return a.meanMilliseconds > b.meanMilliseconds; }));
    return plan;
}

void shuffle(std::vector<Fact>& facts, QRandomGenerator& random)
{
    // Each step swaps the last open place with a random one from 0 to i - 1, itself included, so
    // all orders can occur.
    for (size_t i = facts.size(); i > 1; --i)
        std::swap(facts[i - 1], facts[random.bounded(quint32(i))]);
}
}

std::vector<Fact> todaysFacts(const QList<FactSummary>& record, int count, QRandomGenerator& random)
{
    if (count < 1)
        return {};
    std::vector<Fact> plan = knownFactsOfToday(record);
    std::vector<Fact> newFacts = newFactsOfPractisedRows(record);
    shuffle(newFacts, random);
    // Cut after the shuffle, otherwise the lowest rows and numbers would be chosen each time.
    newFacts.resize(std::min<size_t>(newFacts.size(), NewFactsPerDay));
    // No check for duplicates is needed, as new facts exclude all those the record holds.
    plan.insert(plan.end(), newFacts.begin(), newFacts.end());
    // Cuts from the end, so new facts go first: 9 known and 3 new with a count of 10 leave one new
    // fact.
    plan.resize(std::min(plan.size(), size_t(count)));
    return plan;
}

int todaysTaskCount(const QList<FactSummary>& record, int count)
{
    if (count < 1)
        return 0;
    const size_t known = knownFactsOfToday(record).size();
    const size_t newFacts = std::min<size_t>(newFactsOfPractisedRows(record).size(), NewFactsPerDay);
    return int(std::min(known + newFacts, size_t(count)));
}
