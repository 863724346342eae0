// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the mastery map shows for one child, without a window: the state and
// summary of every fact of the two grids (the small multiplication table and
// division by 1 … 10), the share of sure facts per row, every other row the
// child practised, and the number of sure facts at the end of each recent
// week. The map dialog paints this; the texts for a cell come from here too.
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

class MasteryMap {
public:
    // How many weeks the chart shows, the current one last.
    static constexpr int ChartWeeks = 12;

    MasteryMap() = default;
    // The map from the child's fact summaries and answers (oldest first).
    MasteryMap(const QList<FactSummary>& summaries, const QList<RecordedAnswer>& answers, const QDate& today);
    // The map from the child's fact summaries and the weeks as counted.
    MasteryMap(const QList<FactSummary>& summaries, QList<WeekCount> weeks);
    // Reads the child's record.
    static MasteryMap read(const PracticeRecord& record, qint64 childId, const QDate& today);

    // The fact's summary; a never asked fact is New with no answers.
    FactSummary fact(const Fact& fact) const;
    RowShare share(Operation kind, int row) const;
    // The rows beyond the two grids (above 10) that the child practised,
    // multiplication first, each by row.
    QList<RowShare> otherRows() const;
    const QList<WeekCount>& weeks() const { return weekCounts; }

private:
    QMap<Fact, FactSummary> facts;
    QList<WeekCount> weekCounts;
};

// Sure facts at the end of each of the `weeks` weeks up to the one of `today`,
// replaying the answers (oldest first) through the mastery rule.
QList<WeekCount> sureFactsPerWeek(const QList<RecordedAnswer>& answers, const QDate& today, int weeks);
// The same, asked of the record (which need not read every answer).
QList<WeekCount> sureFactsPerWeek(
    const PracticeRecord& record, qint64 childId, const QDate& today, int weeks);

// "8 × 7: 5-mal gefragt, zuletzt gestern, 3-mal richtig beim ersten Versuch,
// im Mittel 2,4 s"; a fact never asked: "8 × 7: noch nie gefragt".
QString historyText(const FactSummary& summary, const QDate& today);
