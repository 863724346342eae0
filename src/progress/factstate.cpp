// SPDX-License-Identifier: GPL-3.0-or-later
#include "factstate.h"

#include <algorithm>
#include <iterator>

namespace {
int reviewDaysAfter(int streak)
{
    const auto last = static_cast<int>(std::size(ReviewDays)) - 1;
    return ReviewDays[std::clamp(streak - 1, 0, last)];
}
}

void FactSchedule::add(const FactAnswer& answer)
{
    const bool sameOccasion = lastDay.isValid() && !(answer.day > lastDay);
    const QDate day = sameOccasion ? lastDay : answer.day;
    lastDay = day;
    if (answer.result != Outcome::RightFirstTry) {
        // A miss spoils the whole day, even after a fluent first answer.
        streak = 0;
        missed = true;
        due = day.addDays(1);
        return;
    }
    if (sameOccasion)
        return; // the day's first answer decided it
    if (answer.milliseconds > SureMilliseconds) {
        // Right but hesitant: no step on, and a sure fact comes back soon.
        streak = std::min(streak, SureOccasions - 1);
        due = day.addDays(1);
        return;
    }
    // A fluent answer counts when the fact is starting over or has come due;
    // asked again earlier, it simply stays where it is.
    if (streak == 0 || !(day < due)) {
        ++streak;
        missed = false;
        due = day.addDays(reviewDaysAfter(streak));
    }
}

FactSchedule factScheduleOf(std::span<const FactAnswer> history)
{
    FactSchedule schedule;
    for (const FactAnswer& answer : history)
        schedule.add(answer);
    return schedule;
}

FactMastery factMasteryOf(const FactSchedule& schedule, const QDate& today)
{
    if (!schedule.lastDay.isValid())
        return {};
    FactState state = FactState::AlmostSure;
    if (schedule.missed)
        state = FactState::Practise;
    else if (schedule.isSure())
        state = today < schedule.due ? FactState::Sure : FactState::Due;
    return FactMastery { state, schedule.due };
}

FactMastery factMasteryOf(std::span<const FactAnswer> history, const QDate& today)
{
    return factMasteryOf(factScheduleOf(history), today);
}

QString factStateText(FactState state)
{
    switch (state) {
    case FactState::Sure:
        return QStringLiteral("sicher");
    case FactState::Due:
        return QStringLiteral("fällig");
    case FactState::AlmostSure:
        return QStringLiteral("fast sicher");
    case FactState::Practise:
        return QStringLiteral("üben");
    case FactState::New:
        break;
    }
    return QStringLiteral("neu");
}
