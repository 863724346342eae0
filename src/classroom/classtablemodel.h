// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class as a table, one child a row: the name, the facts sure, due again
// and to practise, the last practice, and this week's tasks and minutes.
// SortRole holds a value that sorts each column as a reader expects (numbers
// as numbers, a child who never practised before everyone else). Qt Core
// only, no widgets.
#include "classrecord.h"

#include <QAbstractTableModel>

class ClassTableModel : public QAbstractTableModel {
public:
    enum Column { Name, Sure, Due, Practise, LastPractice, TasksThisWeek, MinutesThisWeek, ColumnCount };
    static constexpr int SortRole = Qt::UserRole;

    explicit ClassTableModel(QObject* parent = nullptr);

    void setRecord(const ClassRecord& record);
    const ClassRecord& record() const { return shown; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // "Kind", "sicher", …: the column headings, also the CSV's.
    static QString heading(int column);
    // The cell's text as shown ("13.05.2026 17:05", "noch nie").
    static QString text(const ChildStanding& standing, int column);

private:
    ClassRecord shown;
};
