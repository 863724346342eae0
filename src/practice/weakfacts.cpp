// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/weakfacts.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

namespace {
using FactOrder = std::tuple<Operation, int, int>;

FactOrder OrderOf(const Fact& fact)
{
    return { fact.Kind, fact.Row, fact.Number };
}

bool CanBePosed(const Fact& fact)
{
    return fact.Row >= 1 && fact.Number >= 1 && fact.Number <= HighestNumber(fact.Kind);
}

template <class Compare>
std::vector<Fact> InState(const QList<FactSummary>& record, FactState state, Compare before)
{
    std::vector<FactSummary> chosen;
    std::copy_if(record.begin(), record.end(), std::back_inserter(chosen),
        [state](const FactSummary& summary) { return summary.State == state; });
    std::stable_sort(chosen.begin(), chosen.end(), before);
    std::vector<Fact> facts;
    for (const FactSummary& summary : chosen)
        facts.push_back(FactOf(summary.Fact));
    return facts;
}

std::vector<Fact> RowFacts(Operation kind, int row)
{
    std::vector<Fact> facts;
    for (int number = 1; number <= HighestNumber(kind); ++number)
        facts.push_back(Fact { kind, row, number });
    return facts;
}

void Shuffle(std::vector<Fact>& facts, QRandomGenerator& random)
{
    for (size_t i = facts.size(); i > 1; --i)
        std::swap(facts[i - 1], facts[random.bounded(quint32(i))]);
}
}

Fact FactOf(const FactKey& key)
{
    return Fact { key.Kind == Arithmetic::Division ? Operation::Division : Operation::Multiplication, key.Row,
        key.Number };
}

std::vector<Fact> WeakFacts(const QList<FactSummary>& record, int count, QRandomGenerator& random)
{
    std::vector<Fact> plan;
    std::set<FactOrder> planned;
    const auto take = [&](const std::vector<Fact>& facts) {
        for (const Fact& fact : facts)
            if (CanBePosed(fact) && planned.insert(OrderOf(fact)).second)
                plan.push_back(fact);
    };

    take(InState(record, FactState::Practise,
        [](const FactSummary& a, const FactSummary& b) { return a.LastMiss > b.LastMiss; }));
    take(InState(record, FactState::AlmostSure,
        [](const FactSummary& a, const FactSummary& b) { return a.MeanMilliseconds > b.MeanMilliseconds; }));

    std::set<std::pair<Operation, int>> rows;
    std::set<Operation> kinds;
    std::set<FactOrder> asked;
    for (const FactSummary& summary : record) {
        const Fact fact = FactOf(summary.Fact);
        if (!CanBePosed(fact))
            continue;
        rows.insert({ fact.Kind, fact.Row });
        kinds.insert(fact.Kind);
        asked.insert(OrderOf(fact));
    }
    if (rows.empty() || count < 1)
        return {};
    std::vector<Fact> neverAsked;
    std::vector<Fact> restOfRows;
    for (const auto& [kind, row] : rows)
        for (const Fact& fact : RowFacts(kind, row))
            (asked.count(OrderOf(fact)) ? restOfRows : neverAsked).push_back(fact);
    Shuffle(neverAsked, random);
    take(neverAsked);
    Shuffle(restOfRows, random);
    take(restOfRows);
    std::vector<Fact> smallTable;
    for (Operation kind : kinds)
        for (int row = 1; row <= 10; ++row)
            for (const Fact& fact : RowFacts(kind, row))
                smallTable.push_back(fact);
    Shuffle(smallTable, random);
    take(smallTable);

    // More tasks than facts: the plan starts over from its weakest fact.
    const size_t distinct = plan.size();
    for (size_t i = 0; plan.size() < size_t(count); ++i)
        plan.push_back(plan[i % distinct]);
    plan.resize(size_t(count));
    return plan;
}
