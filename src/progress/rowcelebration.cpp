// SPDX-License-Identifier: GPL-3.0-or-later
#include "rowcelebration.h"

#include <QMap>

// Counts the Sure or Due facts of each practised row and returns the rows whose count equals
// numbersInRow for their operation; rowSureText then turns one such row into the German praise
// line. The count relies on each fact standing once in the summaries, since a repeated one would
// be counted twice.
QList<FactRow> wholeSureRows(const QList<FactSummary>& summaries, const std::set<FactRow>& practised)
{
    QMap<FactRow, int> sureFacts;
    for (const FactSummary& summary : summaries) {
        const FactRow row { summary.fact.operation, summary.fact.row };
        // A number outside the row must not count: an extra sure fact could otherwise stand in for
        // one that is still missing.
        const bool inRow = summary.fact.number >= 1 && summary.fact.number <= numbersInRow(row.operation);
        if (inRow && practised.count(row)
            && (summary.state == FactState::Sure || summary.state == FactState::Due))
            ++sureFacts[row];
    }
    QList<FactRow> rows;
    // QMap iterates in key order, which gives the promised FactRow order. A row without a single
    // sure fact has no entry here.
    for (auto it = sureFacts.cbegin(); it != sureFacts.cend(); ++it) {
        if (it.value() == numbersInRow(it.key().operation))
            rows.append(it.key());
    }
    return rows;
}

QString rowSureText(const QString& childName, const FactRow& row)
{
    const QString greeting
        = childName.isEmpty() ? QStringLiteral("Super!") : QStringLiteral("Super, %1!").arg(childName);
    const QString which = row.operation == Operation::Division ? QStringLiteral("Die %1er-Reihe beim Teilen")
                                                               : QStringLiteral("Die %1er-Reihe");
    return greeting + QLatin1Char(' ') + which.arg(row.row) + QStringLiteral(" sitzt!");
}
