// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When a whole row becomes sure: the rows a run practised are looked up in
// the child's fact summaries after the run; a row whose every fact is sure
// (or due again) is celebrated once, which the record notes (markRowSure).
// Qt Core only: the application shows the celebration.
#include "practicerecord.h"

#include <QList>
#include <QString>
#include <set>

struct FactRow {
    Operation operation = Operation::Multiplication;
    int row = 0;

    bool operator==(const FactRow&) const = default;
    bool operator<(const FactRow& other) const
    {
        return operation != other.operation ? operation < other.operation : row < other.row;
    }
};

// The rows among `practised` whose every fact is sure or due again in
// `summaries`, in FactRow order.
QList<FactRow> wholeSureRows(const QList<FactSummary>& summaries, const std::set<FactRow>& practised);

// "Super, Lena! Die 7er-Reihe sitzt!" ("Die 7er-Reihe beim Teilen" for
// division); without a name "Super! ...".
QString rowSureText(const QString& childName, const FactRow& row);
