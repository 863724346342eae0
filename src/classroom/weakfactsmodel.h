// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class's weakest facts as a heat map over the multiplication table:
// rows 1 … 10 down, numbers 1 … 10 across, each cell the number of children
// who do not yet know the fact surely, and a step (0 … Steps - 1) of that
// share of the class for the painter's colour. Cells are named for
// assistive tools ("8 × 7: 12 von 25 Kindern noch nicht sicher"). Qt Core
// only, no widgets.
#include "classrecord.h"

#include <QAbstractTableModel>

class WeakFactsModel : public QAbstractTableModel {
public:
    // The cell's step of the share, as an int: 0 (every child sure) … Steps - 1.
    static constexpr int StepRole = Qt::UserRole;
    static constexpr int Steps = 5;

    explicit WeakFactsModel(QObject* parent = nullptr);

    void setRecord(const ClassRecord& record);
    Fact fact(const QModelIndex& index) const;
    // The step of `notSure` children out of `children`: 0 for none, the last
    // step for all, the rest in equal parts between.
    static int stepOf(int notSure, int children);
    // "0 %–20 %" …: the share a step stands for, as the legend says it.
    static QString stepText(int step);
    // What a cell's number means, for the legend.
    static QString meaning();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<int> notSure;
    int children = 0;
};
