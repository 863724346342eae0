// SPDX-License-Identifier: GPL-3.0-or-later
#include "factstatemodel.h"

#include "facts/facttext.h"

namespace {
constexpr int Rows = 10;
}

FactStateModel::FactStateModel(Operation operation, QObject* parent)
    : QAbstractTableModel(parent)
    , gridOperation(operation)
{
}

void FactStateModel::setMap(const MasteryMap& map, const QDate& today)
{
    shownMap = map;
    shownDay = today;
    // The same cells with new contents: the view keeps its picked cell.
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

Fact FactStateModel::fact(const QModelIndex& index) const
{
    return Fact { gridOperation, index.row() + 1, index.column() + 1 };
}

QModelIndex FactStateModel::index(const Fact& fact) const
{
    return fact.operation == gridOperation ? index(fact.row - 1, fact.number - 1) : QModelIndex();
}

int FactStateModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Rows;
}

int FactStateModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : numbersInRow(gridOperation);
}

FactSummary FactStateModel::summary(const QModelIndex& index) const
{
    if (shownMap)
        return shownMap->fact(fact(index));
    FactSummary summary;
    summary.fact = fact(index);
    return summary;
}

QVariant FactStateModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return QString::number((index.row() + 1) * (index.column() + 1));
    case Qt::AccessibleTextRole:
        return QString::fromStdString(factText(fact(index), FactFormat::Map));
    case Qt::AccessibleDescriptionRole: {
        const FactSummary cell = summary(index);
        return factStateText(cell.state) + QStringLiteral(". ") + historyText(cell, shownDay);
    }
    case Qt::ToolTipRole:
        return shownMap ? QVariant(historyText(summary(index), shownDay)) : QVariant();
    case StateRole:
        return int(summary(index).state);
    default:
        return QVariant();
    }
}

QVariant FactStateModel::headerData(int section, Qt::Orientation, int role) const
{
    return role == Qt::DisplayRole ? QVariant(QString::number(section + 1)) : QVariant();
}
