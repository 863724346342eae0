// SPDX-License-Identifier: GPL-3.0-or-later
#include "classrecord.h"

#include <QHash>
#include <QMap>
#include <algorithm>

namespace {
// What the record keeps per fact, gathered from the answers here.
struct FactTally {
    FactSchedule schedule;
    FactSummary summary;
    qint64 milliseconds = 0;
};
}

// Works in two passes: the answers are first tallied per fact and per day, then the tallies become
// summaries, counts and chart. The list is taken by value, so sorting it leaves the caller's list
// alone.
ChildStanding standingOf(
    const ClassChild& child, QList<RecordedAnswer> answers, const QDate& today, const QTimeZone& zone)
{
    // The answers' own times give their order, whatever order they came in.
    std::stable_sort(answers.begin(), answers.end(),
        [](const RecordedAnswer& a, const RecordedAnswer& b) { return a.time < b.time; });

    QMap<Fact, FactTally> facts;
    QMap<QDate, PracticeDay> days;
    // The days on which facts became sure (+1) or fell back (-1), as the
    // record keeps them for the chart.
    QMap<QDate, int> sureChanges;
    for (const RecordedAnswer& answer : answers) {
        // The zone decides the day: an answer at 23:30 UTC counts for the next day in a zone one
        // hour ahead.
        const QDate day = answer.time.toTimeZone(zone).date();
        FactTally& tally = facts[answer.fact];
        // Must be read before add(), which may change the state; only a difference between before
        // and after is recorded.
        const bool wasSure = tally.schedule.isSure();
        tally.schedule.add(FactAnswer { answer.result, answer.milliseconds, day });
        if (tally.schedule.isSure() != wasSure)
            sureChanges[tally.schedule.lastDay] += tally.schedule.isSure() ? 1 : -1;
        FactSummary& summary = tally.summary;
        ++summary.answerCount;
        summary.rightFirstTryCount += answer.result == Outcome::RightFirstTry;
        summary.lastAnswer = std::max(summary.lastAnswer, answer.time);
        if (answer.result != Outcome::RightFirstTry)
            summary.lastMiss = std::max(summary.lastMiss, answer.time);
        tally.milliseconds += answer.milliseconds;

        PracticeDay& practised = days[day];
        practised.day = day;
        ++practised.answers;
        practised.milliseconds += answer.milliseconds;
        practised.lastAnswer = std::max(practised.lastAnswer, answer.time);
    }

    ChildStanding standing;
    standing.child = child;
    int sureNow = 0;
    for (auto it = facts.begin(); it != facts.end(); ++it) {
        FactSummary summary = it->summary;
        summary.fact = it.key();
        // Never divides by zero, as a tally exists only once an answer was counted. Two answers of
        // 3000 and 4000 ms give 3500.
        summary.meanMilliseconds = double(it->milliseconds) / summary.answerCount;
        const FactMastery mastery = factMasteryOf(it->schedule, today);
        summary.state = mastery.state;
        summary.due = mastery.due;
        standing.sure += summary.state == FactState::Sure;
        standing.due += summary.state == FactState::Due;
        standing.practise += summary.state == FactState::Practise;
        // Kept apart from standing.sure, which depends on today: the chart needs the same isSure()
        // that sureChanges was gathered with.
        sureNow += it->schedule.isSure();
        standing.summaries.append(summary);
    }

    const QList<PracticeDay> practiceDays = days.values();
    QList<ChartPeriod> chart = chartPeriodsOf(practiceDays, today);
    // Sure facts at the end of each bar: those sure now less what changed
    // from the day after it on.
    for (ChartPeriod& period : chart) {
        // A period that runs past today is counted up to today. Example: 7 sure now, +2 on the
        // 10th, -1 on the 12th; a bar ending on the 9th gets 7 - 2 + 1 = 6, one ending on the 11th
        // gets 7 + 1 = 8.
        const QDate after = std::min(period.last, today).addDays(1);
        period.sure = sureNow;
        for (auto it = sureChanges.lowerBound(after); it != sureChanges.cend(); ++it)
            period.sure -= it.value();
    }
    standing.map = MasteryMap(standing.summaries, chart, effortOf(practiceDays, today), today);
    standing.answers = std::move(answers);
    return standing;
}

ClassRecord::ClassRecord(const QList<ClassChild>& children, const QList<ClassAnswer>& classAnswers,
    const QDate& today, const QTimeZone& zone)
    : today(today)
{
    QHash<QUuid, QList<RecordedAnswer>> byChild;
    // Every listed child gets an entry, even without answers, so the find() below fails just for
    // children not listed.
    for (const ClassChild& child : children)
        byChild.insert(child.id, {});
    for (const ClassAnswer& answer : classAnswers)
        if (const auto found = byChild.find(answer.childId); found != byChild.end()) {
            found->append(answer.answer);
            ++answers;
        }
    // take() hands each list over and removes it; an id listed twice would have its answers in the
    // first standing only.
    for (const ClassChild& child : children)
        standings.append(standingOf(child, byChild.take(child.id), today, zone));
}

qsizetype ClassRecord::indexOf(const QUuid& childId) const
{
    for (qsizetype i = 0; i < standings.size(); ++i)
        if (standings[i].child.id == childId)
            return i;
    return -1;
}

int ClassRecord::notSureCount(const Fact& fact) const
{
    // With 20 children, 14 of them in state Sure, this gives 6; a class without children gives 0.
    return int(std::count_if(standings.cbegin(), standings.cend(),
        [&](const ChildStanding& standing) { return standing.map.fact(fact).state != FactState::Sure; }));
}
