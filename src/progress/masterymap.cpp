// SPDX-License-Identifier: GPL-3.0-or-later
#include "masterymap.h"

#include <QLocale>
#include <algorithm>
#include <array>

int FactsInRow(Arithmetic kind)
{
    return kind == Arithmetic::Division ? 9 : 10;
}

MasteryMap::MasteryMap(
    const QList<FactSummary>& summaries, const QList<RecordedAnswer>& answers, const QDate& today)
    : WeekCounts(SureFactsPerWeek(answers, today, ChartWeeks))
{
    for (const FactSummary& summary : summaries)
        Facts.insert(summary.Fact, summary);
}

MasteryMap::MasteryMap(const QList<FactSummary>& summaries, QList<WeekCount> weeks)
    : WeekCounts(std::move(weeks))
{
    for (const FactSummary& summary : summaries)
        Facts.insert(summary.Fact, summary);
}

MasteryMap MasteryMap::Read(const PracticeRecord& record, qint64 childId, const QDate& today)
{
    return MasteryMap(record.FactSummaries(childId), SureFactsPerWeek(record, childId, today, ChartWeeks));
}

FactSummary MasteryMap::Fact(const FactKey& fact) const
{
    if (const auto found = Facts.constFind(fact); found != Facts.cend())
        return *found;
    FactSummary none;
    none.Fact = fact;
    return none;
}

RowShare MasteryMap::Share(Arithmetic kind, int row) const
{
    RowShare share { kind, row, 0, FactsInRow(kind) };
    for (int number = 1; number <= share.Facts; ++number)
        share.Sure += Fact(FactKey { kind, row, number }).State == FactState::Sure;
    return share;
}

QList<RowShare> MasteryMap::OtherRows() const
{
    QList<RowShare> rows;
    for (auto it = Facts.cbegin(); it != Facts.cend(); ++it) {
        const FactKey& fact = it.key();
        if (fact.Row <= 10
            || (!rows.isEmpty() && rows.last().Kind == fact.Kind && rows.last().Row == fact.Row))
            continue;
        rows.append(Share(fact.Kind, fact.Row));
    }
    return rows;
}

QList<WeekCount> SureFactsPerWeek(const QList<RecordedAnswer>& answers, const QDate& today, int weeks)
{
    QList<WeekCount> counts;
    const QDate thisMonday = today.addDays(1 - today.dayOfWeek());
    for (int i = weeks - 1; i >= 0; --i)
        counts.append(WeekCount { thisMonday.addDays(-7 * i), 0 });
    if (counts.isEmpty())
        return counts;

    // The last three answers of every fact, replayed in order; at the end of
    // each week the sure facts are counted.
    struct Latest {
        std::array<FactAnswer, AnswersThatCount> answers {};
        int count = 0;
        FactState state = FactState::New;
    };
    QMap<FactKey, Latest> latest;
    int sure = 0;
    qsizetype week = -1; // the chart week the replay has reached
    auto closeWeeksBefore = [&](const QDate& day) {
        while (week + 1 < counts.size() && counts[week + 1].Monday <= day) {
            if (week >= 0)
                counts[week].Sure = sure;
            ++week;
        }
    };
    for (const RecordedAnswer& answer : answers) {
        const QDate day = answer.Time.toLocalTime().date();
        if (day > today)
            continue;
        closeWeeksBefore(day);
        Latest& fact = latest[answer.Fact];
        if (fact.count == AnswersThatCount)
            std::rotate(fact.answers.begin(), fact.answers.begin() + 1, fact.answers.end());
        else
            ++fact.count;
        fact.answers[fact.count - 1] = FactAnswer { answer.Result, answer.Milliseconds };
        const FactState state = FactStateOf(std::span<const FactAnswer>(fact.answers.data(), fact.count));
        sure += int(state == FactState::Sure) - int(fact.state == FactState::Sure);
        fact.state = state;
    }
    closeWeeksBefore(today);
    if (week < 0)
        return counts; // every answer is after today: nothing to count
    for (qsizetype i = week; i < counts.size(); ++i)
        counts[i].Sure = sure;
    return counts;
}

QList<WeekCount> SureFactsPerWeek(const PracticeRecord& record, qint64 childId, const QDate& today, int weeks)
{
    QList<WeekCount> counts;
    const QDate thisMonday = today.addDays(1 - today.dayOfWeek());
    for (int i = weeks - 1; i >= 0; --i)
        counts.append(WeekCount { thisMonday.addDays(-7 * i), 0 });
    // A past week ends when the next one begins; the current one with today.
    QList<QDateTime> ends;
    for (const WeekCount& week : counts)
        ends << QDateTime(std::min(week.Monday.addDays(7), today.addDays(1)), QTime(0, 0));
    const QList<int> sure = record.SureFactsBefore(childId, ends);
    for (qsizetype i = 0; i < counts.size() && i < sure.size(); ++i)
        counts[i].Sure = sure[i];
    return counts;
}

QString FactText(const FactKey& fact)
{
    if (fact.Kind == Arithmetic::Division)
        return QStringLiteral("%1 : %2").arg(qint64(fact.Row) * fact.Number).arg(fact.Row);
    return QStringLiteral("%1 × %2").arg(fact.Number).arg(fact.Row);
}

namespace {
QString DayText(const QDate& day, const QDate& today)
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

QString HistoryText(const FactSummary& summary, const QDate& today)
{
    const QString fact = FactText(summary.Fact);
    if (summary.AnswerCount == 0)
        return fact + QStringLiteral(": noch nie gefragt");
    const QLocale german(QLocale::German, QLocale::Germany);
    return QStringLiteral(
        "%1: %2-mal gefragt, zuletzt %3, %4-mal richtig beim ersten Versuch, im Mittel %5 s")
        .arg(fact)
        .arg(summary.AnswerCount)
        .arg(DayText(summary.LastAnswer.toLocalTime().date(), today))
        .arg(summary.RightFirstTryCount)
        .arg(german.toString(summary.MeanMilliseconds / 1000.0, 'f', 1));
}
