// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The order in which a practice run asks its facts: the planned facts one
// after the other, and a fact answered wrongly once more two or three tasks
// later, until it is answered right at the first try, but at most
// MaxRepeats times in a run: after that it waits for another day, so every
// run ends. Repeats come on top of
// the planned facts; the run ends when the planned facts are done and nothing
// waits to be asked again; while only repeats wait and none is due yet, the
// planned facts are asked once more in turn to fill the places (these count
// neither as planned nor as repeats). A planned fact is never the one just asked nor one
// that waits for its repeat, while another planned fact can take its place.
#include "facts/fact.h"

#include <map>
#include <optional>
#include <vector>

class TaskQueue {
public:
    // How often one fact is asked again in a run.
    static constexpr int MaxRepeats = 2;

    explicit TaskQueue(std::vector<Fact> planned);

    // Moves on to the next fact to ask; nothing once the run has ended.
    std::optional<Fact> next();
    // The fact asked now was answered wrongly: it is asked again `gap` tasks
    // later (2 or 3; the later place when the earlier one is taken), unless
    // it has come back MaxRepeats times already. Once per asking; further
    // calls for the same asking change nothing.
    void missed(int gap);

    // Whether another fact follows the current one.
    bool hasMore() const;
    // How many planned facts have been asked (repeats do not count).
    int plannedAsked() const { return askedFromPlan; }
    int plannedCount() const { return static_cast<int>(planned.size()); }
    // How many facts wait to be asked again.
    int waiting() const { return static_cast<int>(due.size()); }
    bool currentIsRepeat() const { return repeatOnShow; }
    // The place of the current fact among all asked so far, from 0.
    int position() const { return positionInRun; }

private:
    bool isWaiting(const Fact& fact) const;
    Fact takePlanned();
    std::optional<Fact> takeReview();

    std::vector<Fact> planned;
    int askedFromPlan = 0;
    // How many facts have been taken to fill places at the end.
    int reviewed = 0;
    // Repeats by the place at which they are asked.
    std::map<int, Fact> due;
    // How often each fact has been put back in this run.
    std::map<Fact, int> repeats;
    std::optional<Fact> current;
    bool repeatOnShow = false;
    bool currentMissed = false;
    int positionInRun = -1;
};
