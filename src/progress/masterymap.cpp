// SPDX-License-Identifier: GPL-3.0-or-later
#include "masterymap.h"

#include "facts/facttext.h"

#include <QLocale>
#include <QTimeZone>
#include <algorithm>

MasteryMap::MasteryMap(
    const QList<FactSummary>& summaries, const QList<RecordedAnswer>& answers, const QDate& today)
    : weekCounts(sureFactsPerWeek(answers, today, ChartWeeks))
{
    for (const FactSummary& summary : summaries)
        facts.insert(summary.fact, summary);
}

MasteryMap::MasteryMap(const QList<FactSummary>& summaries, QList<WeekCount> weeks)
    : weekCounts(std::move(weeks))
{
    for (const FactSummary& summary : summaries)
        facts.insert(summary.fact, summary);
}

MasteryMap MasteryMap::read(const PracticeRecord& record, qint64 childId, const QDate& today)
{
    return MasteryMap(
        record.factSummaries(childId, today), sureFactsPerWeek(record, childId, today, ChartWeeks));
}

FactSummary MasteryMap::fact(const Fact& fact) const
{
    if (const auto found = facts.constFind(fact); found != facts.cend())
        return *found;
    FactSummary none;
    none.fact = fact;
    return none;
}

RowShare MasteryMap::share(Operation kind, int row) const
{
    RowShare share { kind, row, 0, numbersInRow(kind) };
    for (int number = 1; number <= share.facts; ++number)
        share.sure += fact(Fact { kind, row, number }).state == FactState::Sure;
    return share;
}

QList<RowShare> MasteryMap::otherRows() const
{
    QList<RowShare> rows;
    for (auto it = facts.cbegin(); it != facts.cend(); ++it) {
        const Fact& fact = it.key();
        if (fact.row <= 10
            || (!rows.isEmpty() && rows.last().operation == fact.operation && rows.last().row == fact.row))
            continue;
        rows.append(share(fact.operation, fact.row));
    }
    return rows;
}

namespace {
QList<WeekCount> chartWeeks(const QDate& today, int weeks)
{
    QList<WeekCount> counts;
    const QDate thisMonday = today.addDays(1 - today.dayOfWeek());
    for (int i = weeks - 1; i >= 0; --i)
        counts.append(WeekCount { thisMonday.addDays(-7 * i), 0 });
    return counts;
}

// A past week ends when the next one begins; the current one with today.
QDate dayAfter(const WeekCount& week, const QDate& today)
{
    return std::min(week.monday.addDays(7), today.addDays(1));
}
}

QList<WeekCount> sureFactsPerWeek(const QList<RecordedAnswer>& answers, const QDate& today, int weeks)
{
    QList<WeekCount> counts = chartWeeks(today, weeks);
    if (counts.isEmpty())
        return counts;

    // Every fact's schedule, replayed in order; at the end of each week the
    // sure facts are counted.
    const QTimeZone zone = QTimeZone::systemTimeZone();
    QMap<Fact, FactSchedule> schedules;
    int sure = 0;
    qsizetype week = 0; // the chart week the replay has reached
    for (const RecordedAnswer& answer : answers) {
        const QDate day = answer.time.toTimeZone(zone).date();
        if (day > today)
            continue;
        while (week < counts.size() && !(day < dayAfter(counts[week], today)))
            counts[week++].sure = sure;
        FactSchedule& schedule = schedules[answer.fact];
        const bool wasSure = schedule.isSure();
        schedule.add(FactAnswer { answer.result, answer.milliseconds, day });
        sure += int(schedule.isSure()) - int(wasSure);
    }
    for (; week < counts.size(); ++week)
        counts[week].sure = sure;
    return counts;
}

QList<WeekCount> sureFactsPerWeek(const PracticeRecord& record, qint64 childId, const QDate& today, int weeks)
{
    QList<WeekCount> counts = chartWeeks(today, weeks);
    QList<QDate> ends;
    for (const WeekCount& week : counts)
        ends << dayAfter(week, today);
    const QList<int> sure = record.sureFactsBefore(childId, ends);
    for (qsizetype i = 0; i < counts.size() && i < sure.size(); ++i)
        counts[i].sure = sure[i];
    return counts;
}

namespace {
QString dayText(const QDate& day, const QDate& today)
{
    const qint64 days = day.daysTo(today);
    if (days <= 0)
        return QStringLiteral("heute");
    if (days == 1)
        return QStringLiteral("gestern");
    if (days < 7)
        return QStringLiteral("vor %1 Tagen").arg(days);
    return QStringLiteral("am ") + day.toString(QStringLiteral("dd.MM.yyyy"));
}
}

QString historyText(const FactSummary& summary, const QDate& today)
{
    const QString fact = QString::fromStdString(factText(summary.fact, FactFormat::Map));
    if (summary.answerCount == 0)
        return fact + QStringLiteral(": noch nie gefragt");
    const QLocale german(QLocale::German, QLocale::Germany);
    return QStringLiteral(
        "%1: %2-mal gefragt, zuletzt %3, %4-mal richtig beim ersten Versuch, im Mittel %5 s")
        .arg(fact)
        .arg(summary.answerCount)
        .arg(dayText(summary.lastAnswer.toLocalTime().date(), today))
        .arg(summary.rightFirstTryCount)
        .arg(german.toString(summary.meanMilliseconds / 1000.0, 'f', 1));
}
