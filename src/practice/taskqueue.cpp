// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/taskqueue.h"

#include <algorithm>
#include <utility>

TaskQueue::TaskQueue(std::vector<Fact> planned)
    : planned(std::move(planned))
{
}

bool TaskQueue::isWaiting(const Fact& fact) const
{
    return std::any_of(due.begin(), due.end(), [&](const auto& entry) { return entry.second == fact; });
}

// The next planned fact, preferring one that is neither the fact just asked
// nor waiting for its repeat; the one taken moves up into the next place.
Fact TaskQueue::takePlanned()
{
    const auto next = planned.begin() + askedFromPlan;
    const auto fits = std::find_if(next, planned.end(),
        [this](const Fact& fact) { return !(current && fact == *current) && !isWaiting(fact); });
    if (fits != planned.end())
        std::iter_swap(next, fits);
    ++askedFromPlan;
    return *next;
}

std::optional<Fact> TaskQueue::next()
{
    if (!hasMore()) {
        current.reset();
        return std::nullopt;
    }
    ++positionInRun;
    currentMissed = false;
    auto repeat = due.find(positionInRun);
    if (repeat == due.end() && askedFromPlan < plannedCount()) {
        current = takePlanned();
        repeatOnShow = false;
        return current;
    }
    if (repeat == due.end()) {
        // Only repeats are left and none is due yet: an earlier fact fills
        // the place, so the missed one still comes a few tasks later.
        if (const std::optional<Fact> review = takeReview()) {
            current = review;
            repeatOnShow = false;
            return current;
        }
        repeat = due.begin();
    }
    current = repeat->second;
    due.erase(repeat);
    repeatOnShow = true;
    return current;
}

std::optional<Fact> TaskQueue::takeReview()
{
    for (int tried = 0; tried < plannedCount(); ++tried) {
        const Fact& fact = planned[size_t(reviewed++ % plannedCount())];
        if (!(current && fact == *current) && !isWaiting(fact))
            return fact;
    }
    return std::nullopt;
}

void TaskQueue::missed(int gap)
{
    if (!current || currentMissed)
        return;
    currentMissed = true;
    int& putBack = repeats[*current];
    if (putBack >= MaxRepeats)
        return;
    ++putBack;
    int place = positionInRun + std::clamp(gap, 2, 3);
    if (due.count(place))
        place = positionInRun + 3;
    // Two misses in a row can both aim at the third place; the later one waits on.
    while (due.count(place))
        ++place;
    due.emplace(place, *current);
}

bool TaskQueue::hasMore() const
{
    return askedFromPlan < plannedCount() || !due.empty();
}
