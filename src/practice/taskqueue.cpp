// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/taskqueue.h"

#include <algorithm>
#include <utility>

TaskQueue::TaskQueue(std::vector<Fact> planned)
    : planned(std::move(planned))
{
}

bool TaskQueue::IsWaiting(const Fact& fact) const
{
    return std::any_of(due.begin(), due.end(), [&](const auto& entry) { return entry.second == fact; });
}

// The next planned fact, preferring one that is neither the fact just asked
// nor waiting for its repeat; the one taken moves up into the next place.
Fact TaskQueue::TakePlanned()
{
    const auto next = planned.begin() + plannedAsked;
    const auto fits = std::find_if(next, planned.end(),
        [this](const Fact& fact) { return !(current && fact == *current) && !IsWaiting(fact); });
    if (fits != planned.end())
        std::iter_swap(next, fits);
    ++plannedAsked;
    return *next;
}

std::optional<Fact> TaskQueue::Next()
{
    if (!HasMore()) {
        current.reset();
        return std::nullopt;
    }
    ++position;
    currentMissed = false;
    auto repeat = due.find(position);
    if (repeat == due.end() && plannedAsked < PlannedCount()) {
        current = TakePlanned();
        currentIsRepeat = false;
        return current;
    }
    if (repeat == due.end()) {
        // Only repeats are left and none is due yet: an earlier fact fills
        // the place, so the missed one still comes a few tasks later.
        if (const std::optional<Fact> review = TakeReview()) {
            current = review;
            currentIsRepeat = false;
            return current;
        }
        repeat = due.begin();
    }
    current = repeat->second;
    due.erase(repeat);
    currentIsRepeat = true;
    return current;
}

std::optional<Fact> TaskQueue::TakeReview()
{
    for (int tried = 0; tried < PlannedCount(); ++tried) {
        const Fact& fact = planned[size_t(reviewed++ % PlannedCount())];
        if (!(current && fact == *current) && !IsWaiting(fact))
            return fact;
    }
    return std::nullopt;
}

void TaskQueue::Missed(int gap)
{
    if (!current || currentMissed)
        return;
    currentMissed = true;
    int place = position + std::clamp(gap, 2, 3);
    if (due.count(place))
        place = position + 3;
    // Two misses in a row can both aim at the third place; the later one waits on.
    while (due.count(place))
        ++place;
    due.emplace(place, *current);
}

bool TaskQueue::HasMore() const
{
    return plannedAsked < PlannedCount() || !due.empty();
}
