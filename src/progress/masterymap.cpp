// SPDX-License-Identifier: GPL-3.0-or-later
#include "masterymap.h"

#include "facts/facttext.h"

#include <QLocale>
#include <QTimeZone>
#include <algorithm>
#include <optional>

namespace {
// Turns a child's practice record into the figures and German sentences of the mastery map. read()
// loads the practice days once for both chart and effort, then asks the record for the sure facts
// at the end of each period. The finished map answers from its own summaries, with facts it
// doesn't hold counting as new. Dates are judged against the `today` passed in, so one map stays
// consistent past midnight.
QString dayText(const QDate& day, const QDate& today)
{
    const qint64 days = day.daysTo(today);
    // A date after today also reads as today.
    if (days <= 0)
        return QStringLiteral("heute");
    if (days == 1)
        return QStringLiteral("gestern");
    if (days < 7)
        return QStringLiteral("vor %1 Tagen").arg(days);
    // From seven days on the date itself is given, since "vor 7 Tagen" and beyond is harder to
    // place.
    return QStringLiteral("am ") + day.toString(QStringLiteral("dd.MM.yyyy"));
}

// The day after each period: the next one's first day, tomorrow at most.
QList<QDate> daysAfter(const QList<ChartPeriod>& periods, const QDate& today)
{
    QList<QDate> ends;
    // These ends are exclusive: on a Wednesday, the current week, whose last day is Sunday, ends
    // with Thursday.
    for (const ChartPeriod& period : periods)
        ends << std::min(period.last, today).addDays(1);
    return ends;
}

int minutesOf(qint64 milliseconds)
{
    // Rounds up, so that a short practice never shows as 0 minutes: 1 ms gives 1, 60000 ms gives
    // 1, 60001 ms gives 2, and 0 stays 0.
    return int((milliseconds + 59999) / 60000);
}
}

QString ChartPeriod::label() const
{
    // A period longer than a day is a week from Monday on, so its first day gives the ISO week
    // number.
    return isDay() ? first.toString(QStringLiteral("d.M.")) : QStringLiteral("KW %1").arg(first.weekNumber());
}

MasteryMap::MasteryMap(
    const QList<FactSummary>& summaries, QList<ChartPeriod> chart, PracticeEffort effort, const QDate& today)
    : chartPeriods(std::move(chart))
    , practiceEffort(effort)
    , today(today)
{
    // Should a fact come twice, the later summary replaces the earlier.
    for (const FactSummary& summary : summaries)
        facts.insert(summary.fact, summary);
}

MasteryMap MasteryMap::read(const PracticeRecord& record, qint64 childId, const QDate& today)
{
    // Reaches back far enough for both uses below, the chart's weeks and the effort of the whole
    // month.
    const QList<PracticeDay> days = record.practiceDays(childId, firstDayShown(today));
    QList<ChartPeriod> chart = chartPeriodsOf(days, today);
    // The periods must be known first, as their ends are the question. The counts come back in the
    // order of the ends; a period without one keeps its default.
    const QList<int> sure = record.sureFactsBefore(childId, daysAfter(chart, today));
    for (qsizetype i = 0; i < chart.size() && i < sure.size(); ++i)
        chart[i].sure = sure[i];
    return MasteryMap(record.factSummaries(childId, today), chart, effortOf(days, today), today);
}

QDate firstDayShown(const QDate& today)
{
    // dayOfWeek() is 1 for Monday to 7 for Sunday: a Wednesday goes back 2 days, a Sunday 6.
    const QDate thisMonday = today.addDays(1 - today.dayOfWeek());
    // Takes the earlier date, since the month may have begun before the oldest week in the chart.
    return std::min(
        thisMonday.addDays(-7 * (MasteryMap::ChartWeeks - 1)), QDate(today.year(), today.month(), 1));
}

QList<ChartPeriod> chartPeriodsOf(const QList<PracticeDay>& days, const QDate& today)
{
    const QDate thisMonday = today.addDays(1 - today.dayOfWeek());
    const QDate oldestMonday = thisMonday.addDays(-7 * (MasteryMap::ChartWeeks - 1));
    // The earliest practised day within the chart's weeks; the list needn't be sorted for this.
    QDate first;
    for (const PracticeDay& day : days)
        if (day.day >= oldestMonday && day.day <= today && (!first.isValid() || day.day < first))
            first = day.day;
    QList<ChartPeriod> periods;
    // Single days are shown while the weeks since the first practice, this one included, are fewer
    // than WeeksBeforeDays, and also when there was no practice at all.
    if (!first.isValid()
        || first.addDays(1 - first.dayOfWeek())
            > thisMonday.addDays(-7 * (MasteryMap::WeeksBeforeDays - 1))) {
        // At least seven days ending today: practice begun 2 days ago still gives 7 periods, begun
        // 10 days ago it gives 11.
        for (QDate day = std::min(first.isValid() ? first : today, today.addDays(-6)); day <= today;
             day = day.addDays(1))
            periods.append(ChartPeriod { day, day });
    } else {
        // Runs through without gaps, so a week without practice keeps its place with no tasks. The
        // current week keeps its Sunday as last day even if that is still to come.
        for (QDate monday = first.addDays(1 - first.dayOfWeek()); monday <= thisMonday;
             monday = monday.addDays(7))
            periods.append(ChartPeriod { monday, monday.addDays(6) });
    }
    // Days loaded just for the month's effort lie before the first period and match none.
    for (const PracticeDay& day : days)
        for (ChartPeriod& period : periods)
            if (day.day >= period.first && day.day <= std::min(period.last, today))
                period.tasks += day.answers;
    return periods;
}

PracticeEffort effortOf(const QList<PracticeDay>& days, const QDate& today)
{
    PracticeEffort effort;
    const QDate thisMonday = today.addDays(1 - today.dayOfWeek());
    const QDate firstOfMonth(today.year(), today.month(), 1);
    qint64 weekMs = 0;
    qint64 monthMs = 0;
    for (const PracticeDay& day : days) {
        // A day dated after today counts nowhere, not even as the last practice.
        if (day.day > today)
            continue;
        // Each entry adds one day, so the list must hold a date once. Week and month are tested
        // apart: a day may count for both, or for the week alone when the month began in midweek.
        if (day.day >= thisMonday) {
            ++effort.daysThisWeek;
            effort.tasksThisWeek += day.answers;
            weekMs += day.milliseconds;
        }
        if (day.day >= firstOfMonth) {
            ++effort.daysThisMonth;
            effort.tasksThisMonth += day.answers;
            monthMs += day.milliseconds;
        }
        effort.lastPractice = std::max(effort.lastPractice, day.lastAnswer);
    }
    // Rounded after adding up: three days of 20 s make 1 minute, not 3.
    effort.minutesThisWeek = minutesOf(weekMs);
    effort.minutesThisMonth = minutesOf(monthMs);
    return effort;
}

FactSummary MasteryMap::fact(const Fact& fact) const
{
    if (const auto found = facts.constFind(fact); found != facts.cend())
        return *found;
    // An unknown fact gets a default summary, so callers can ask for a whole row without checking
    // what was practised.
    FactSummary none;
    none.fact = fact;
    return none;
}

RowShare MasteryMap::share(Operation kind, int row) const
{
    RowShare share { kind, row, 0, numbersInRow(kind) };
    // Goes over the whole row, asked or not, so a single sure fact in a row of 10 gives 1 of 10.
    // Facts that are due again are not counted as sure.
    for (int number = 1; number <= share.facts; ++number)
        share.sure += fact(Fact { kind, row, number }).state == FactState::Sure;
    return share;
}

QList<RowShare> MasteryMap::otherRows() const
{
    QList<RowShare> rows;
    for (auto it = facts.cbegin(); it != facts.cend(); ++it) {
        const Fact& fact = it.key();
        // Compares with the last row added and nothing earlier, so it relies on the map's order
        // keeping the facts of a row together.
        if (fact.row <= 10
            || (!rows.isEmpty() && rows.last().operation == fact.operation && rows.last().row == fact.row))
            continue;
        rows.append(share(fact.operation, fact.row));
    }
    return rows;
}

QList<RowShare> MasteryMap::allRows() const
{
    QList<RowShare> rows;
    // The rows 1 … 10 are listed even if never practised, 190 facts with 10 numbers multiplied and
    // 9 divided. In summaryText this order settles ties.
    for (Operation kind : { Operation::Multiplication, Operation::Division })
        for (int row = 1; row <= 10; ++row)
            rows << share(kind, row);
    return rows + otherRows();
}

int MasteryMap::count(const RowShare& row, FactState state) const
{
    int count = 0;
    for (int number = 1; number <= row.facts; ++number)
        count += fact(Fact { row.operation, row.row, number }).state == state;
    return count;
}

namespace {
QString rowName(const RowShare& row)
{
    return row.operation == Operation::Division ? QStringLiteral("die %1er-Reihe beim Teilen").arg(row.row)
                                                : QStringLiteral("die %1er-Reihe").arg(row.row);
}

QString tasks(int count, const QString& what)
{
    return (count == 1 ? QStringLiteral("1 Aufgabe ") : QStringLiteral("%1 Aufgaben ").arg(count)) + what;
}
}

QString MasteryMap::summaryText() const
{
    int sure = 0;
    int due = 0;
    int all = 0;
    // The row with the most facts to practise or due again, else the most
    // almost sure, else the first that is not yet sure.
    std::optional<RowShare> practise, almost, unsure;
    int mostPractise = 0, mostAlmost = 0;
    for (const RowShare& row : allRows()) {
        sure += row.sure;
        all += row.facts;
        const int rowDue = count(row, FactState::Due);
        due += rowDue;
        // A strict comparison: the first of two equal rows stays, and a row with nothing to do is
        // never chosen.
        if (const int n = count(row, FactState::Practise) + rowDue; n > mostPractise) {
            mostPractise = n;
            practise = row;
        }
        if (const int n = count(row, FactState::AlmostSure); n > mostAlmost) {
            mostAlmost = n;
            almost = row;
        }
        // Looks for new facts alone. That is enough, as this row is used when no fact is due, to
        // be practised or almost sure.
        if (!unsure && count(row, FactState::New) > 0)
            unsure = row;
    }
    // Due facts are missing from the first number and named separately after it.
    QString text = QStringLiteral("%1 von %2 Aufgaben sicher").arg(sure).arg(all);
    text += due > 0 ? QStringLiteral(", %1 heute fällig. ").arg(due) : QStringLiteral(". ");
    if (practise) {
        // At least one part is added, because the row was chosen for a sum above 0: 3 to practise
        // and 1 due read "3 Aufgaben üben, 1 fällig".
        QStringList parts;
        if (const int n = count(*practise, FactState::Practise))
            parts << tasks(n, QStringLiteral("üben"));
        if (const int n = count(*practise, FactState::Due))
            parts << QStringLiteral("%1 fällig").arg(n);
        return text
            + QStringLiteral("Als Nächstes: %1 (%2)")
                  .arg(rowName(*practise), parts.join(QStringLiteral(", ")));
    }
    // mostAlmost was set together with this row, so it needs no new count.
    if (almost)
        return text
            + QStringLiteral("Als Nächstes: %1 (%2)")
                  .arg(rowName(*almost), tasks(mostAlmost, QStringLiteral("fast sicher")));
    if (unsure) {
        const int fresh = count(*unsure, FactState::New);
        return text
            + QStringLiteral("Als Nächstes: %1 (%2)")
                  .arg(rowName(*unsure),
                      fresh == 1 ? QStringLiteral("1 neue Aufgabe")
                                 : QStringLiteral("%1 neue Aufgaben").arg(fresh));
    }
    // Reached when no row has a fact that is due, to be practised, almost sure or new, which
    // leaves only sure ones.
    return text + QStringLiteral("Alle Aufgaben sind sicher.");
}

namespace {
QString daysText(int days)
{
    return days == 1 ? QStringLiteral("an einem Tag") : QStringLiteral("an %1 Tagen").arg(days);
}

QString minutesText(int minutes)
{
    return minutes == 1 ? QStringLiteral("1 Minute") : QStringLiteral("%1 Minuten").arg(minutes);
}
}

QString MasteryMap::effortText() const
{
    const PracticeEffort& e = practiceEffort;
    if (!e.lastPractice.isValid())
        return QStringLiteral("Noch nicht geübt.");
    QStringList parts;
    // Adds one part for the period; without a practised day it says so instead of listing zeros.
    const auto period = [&](const QString& name, int days, int tasks, int minutes) {
        parts << (days == 0
                ? QStringLiteral("%1: nicht geübt").arg(name)
                : QStringLiteral("%1: %2, %3, %4")
                      .arg(name, daysText(days),
                          tasks == 1 ? QStringLiteral("1 Aufgabe") : QStringLiteral("%1 Aufgaben").arg(tasks),
                          minutesText(minutes)));
    };
    period(QStringLiteral("Diese Woche"), e.daysThisWeek, e.tasksThisWeek, e.minutesThisWeek);
    period(QStringLiteral("diesen Monat"), e.daysThisMonth, e.tasksThisMonth, e.minutesThisMonth);
    // Converted to local time first, because both the day compared with today and the clock time
    // are the reader's.
    const QDateTime last = e.lastPractice.toLocalTime();
    parts << QStringLiteral("zuletzt geübt %1 um %2 Uhr")
                 .arg(dayText(last.date(), today), last.time().toString(QStringLiteral("HH:mm")));
    return parts.join(QStringLiteral(" · ")) + QLatin1Char('.');
}

namespace {
QList<WeekCount> chartWeeks(const QDate& today, int weeks)
{
    QList<WeekCount> counts;
    const QDate thisMonday = today.addDays(1 - today.dayOfWeek());
    // Oldest week first, the current one last; a count of 0 or less gives an empty list.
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
    // A fact gets an empty schedule when its first answer turns up.
    QMap<Fact, FactSchedule> schedules;
    int sure = 0;
    qsizetype week = 0; // the chart week the replay has reached
    // The answers must come in order of time: the schedules build on it, and `week` moves only
    // forward.
    for (const RecordedAnswer& answer : answers) {
        const QDate day = answer.time.toTimeZone(zone).date();
        if (day > today)
            continue;
        // Closes every week that ended before this answer, before the answer is counted. After a
        // break of three weeks, several weeks get the same number. Answers older than the chart
        // close none but still count, so the first week starts from what was known by then.
        while (week < counts.size() && !(day < dayAfter(counts[week], today)))
            counts[week++].sure = sure;
        FactSchedule& schedule = schedules[answer.fact];
        const bool wasSure = schedule.isSure();
        schedule.add(FactAnswer { answer.result, answer.milliseconds, day });
        // Changes the total by the difference: 1 when the fact becomes sure, -1 when a miss ends
        // that, otherwise 0.
        sure += int(schedule.isSure()) - int(wasSure);
    }
    // The weeks since the last answer, the current one among them, keep the final total.
    for (; week < counts.size(); ++week)
        counts[week].sure = sure;
    return counts;
}

// Has the record count the sure facts at each week's end instead of replaying the answers; weeks
// for which it gives no count stay at 0.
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

QString historyText(const FactSummary& summary, const QDate& today)
{
    const QString fact = QString::fromStdString(factText(summary.fact, FactFormat::Map));
    // Leaves early, as a fact never asked has no last answer or mean time to show.
    if (summary.answerCount == 0)
        return fact + QStringLiteral(": noch nie gefragt");
    // A fixed locale, so the decimal comma fits the German text on any system: 2400 ms reads "2,4
    // s".
    const QLocale german(QLocale::German, QLocale::Germany);
    return QStringLiteral(
        "%1: %2-mal gefragt, zuletzt %3, %4-mal richtig beim ersten Versuch, im Mittel %5 s")
        .arg(fact)
        .arg(summary.answerCount)
        .arg(dayText(summary.lastAnswer.toLocalTime().date(), today))
        .arg(summary.rightFirstTryCount)
        .arg(german.toString(summary.meanMilliseconds / 1000.0, 'f', 1));
}
