// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the mastery map shows for one child, without a window: the state and
// summary of every fact of the two grids (the small multiplication table and
// division by 1 … 10), the share of sure facts per row, every other row the
// child practised, the chart of the recent weeks (or days) with the tasks
// practised and the sure facts, how much the child practised, and the line
// that tells a parent what to practise next. The map dialog paints this and
// prints it; the texts come from here too.
#include "practicerecord.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

struct RowShare {
    Operation operation = Operation::Multiplication;
    int row = 0;
    int sure = 0;
    int facts = 0;
};

struct WeekCount {
    // The Monday the week begins with.
    QDate monday;
    int sure = 0;
};

// One bar of the chart: a calendar week, or a single day while the child has
// practised for fewer than four weeks.
struct ChartPeriod {
    QDate first;
    QDate last;
    // The tasks answered in it.
    int tasks = 0;
    // The sure facts at its end.
    int sure = 0;

    bool isDay() const { return first == last; }
    // "KW 41", or "12.10." for a day.
    QString label() const;
};

// How much the child practised in the week and the month of today.
struct PracticeEffort {
    int daysThisWeek = 0;
    int tasksThisWeek = 0;
    int minutesThisWeek = 0;
    int daysThisMonth = 0;
    int tasksThisMonth = 0;
    int minutesThisMonth = 0;
    // The last answer; invalid if none.
    QDateTime lastPractice;
};

class MasteryMap {
public:
    // How many weeks the chart shows at most, the current one last.
    static constexpr int ChartWeeks = 12;
    // With practice on fewer calendar weeks than this the chart shows days.
    static constexpr int WeeksBeforeDays = 4;

    MasteryMap() = default;
    // The map from the child's fact summaries, the chart and the effort as
    // counted.
    MasteryMap(const QList<FactSummary>& summaries, QList<ChartPeriod> chart, PracticeEffort effort = {},
        const QDate& today = {});
    // Reads the child's record.
    static MasteryMap read(const PracticeRecord& record, qint64 childId, const QDate& today);

    // The fact's summary; a never asked fact is New with no answers.
    FactSummary fact(const Fact& fact) const;
    RowShare share(Operation kind, int row) const;
    // The rows beyond the two grids (above 10) that the child practised,
    // multiplication first, each by row.
    QList<RowShare> otherRows() const;
    const QList<ChartPeriod>& chart() const { return chartPeriods; }
    const PracticeEffort& effort() const { return practiceEffort; }

    // "12 von 190 Aufgaben sicher. Als Nächstes: die 7er-Reihe (4 Aufgaben
    // üben)": over the two grids and the other rows.
    QString summaryText() const;
    // "Diese Woche: an 3 Tagen, 85 Aufgaben, 24 Minuten · diesen Monat: … ·
    // zuletzt geübt gestern um 17:05 Uhr."
    QString effortText() const;

private:
    // Every row on the map: the two grids' rows, then the other rows.
    QList<RowShare> allRows() const;
    int count(const RowShare& row, FactState state) const;

    QMap<Fact, FactSummary> facts;
    QList<ChartPeriod> chartPeriods;
    PracticeEffort practiceEffort;
    QDate today;
};

// The bars of the chart for the days practised (oldest first) up to today:
// the weeks since the first one practised (at most ChartWeeks), or the days
// since the first (at least the last seven) while the child has practised on
// fewer than WeeksBeforeDays calendar weeks. Sure facts are left at 0.
QList<ChartPeriod> chartPeriodsOf(const QList<PracticeDay>& days, const QDate& today);
// The effort in the week and the month of today.
PracticeEffort effortOf(const QList<PracticeDay>& days, const QDate& today);
// The first day that the chart or the effort may need.
QDate firstDayShown(const QDate& today);

// Sure facts at the end of each of the `weeks` weeks up to the one of `today`,
// replaying the answers (oldest first) through the mastery rule.
QList<WeekCount> sureFactsPerWeek(const QList<RecordedAnswer>& answers, const QDate& today, int weeks);
// The same, asked of the record (which need not read every answer).
QList<WeekCount> sureFactsPerWeek(
    const PracticeRecord& record, qint64 childId, const QDate& today, int weeks);

// "8 × 7: 5-mal gefragt, zuletzt gestern, 3-mal richtig beim ersten Versuch,
// im Mittel 2,4 s"; a fact never asked: "8 × 7: noch nie gefragt".
QString historyText(const FactSummary& summary, const QDate& today);
