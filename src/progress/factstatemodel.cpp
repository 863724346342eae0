// SPDX-License-Identifier: GPL-3.0-or-later
#include "factstatemodel.h"

#include "facts/facttext.h"

// Serves both kinds of grid from one list of rows. A grid of an operation gets its ten rows here
// and keeps them, while the model of other rows takes a new list with each setMap. For a cell,
// data() goes from index to fact to the summary in the map, so no states are stored here.
FactStateModel::FactStateModel(Operation operation, QObject* parent)
    : QAbstractTableModel(parent)
    , gridOperation(operation)
{
    for (int row = 1; row <= 10; ++row)
        rows << RowShare { operation, row, 0, numbersInRow(operation) };
}

FactStateModel::FactStateModel(QObject* parent)
    : QAbstractTableModel(parent)
    , otherRows(true)
{
}

void FactStateModel::setMap(const MasteryMap& map, const QDate& today)
{
    if (otherRows) {
        // Another map may bring other rows, so the views must drop their indexes; the list may
        // change only between begin and end.
        beginResetModel();
        shownMap = map;
        shownDay = today;
        rows = map.otherRows();
        endResetModel();
        return;
    }
    shownMap = map;
    shownDay = today;
    // The same cells with new contents: the view keeps its picked cell.
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

Fact FactStateModel::fact(const QModelIndex& index) const
{
    // value() gives a default row when the index is out of range, so this doesn't tell whether the
    // cell exists; holdsFact does.
    const RowShare row = rows.value(index.row());
    return Fact { row.operation, row.row, index.column() + 1 };
}

bool FactStateModel::holdsFact(const QModelIndex& index) const
{
    // Rows may differ in length: beside a multiplication row of 10, a division row of 9 leaves its
    // last column empty.
    return index.isValid() && index.row() < rows.size() && index.column() < rows[index.row()].facts;
}

QModelIndex FactStateModel::index(const Fact& fact) const
{
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i].operation == fact.operation && rows[i].row == fact.row)
            return index(int(i), fact.number - 1);
    return {};
}

int FactStateModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows.size());
}

int FactStateModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    if (!otherRows)
        return numbersInRow(gridOperation);
    // The table is as wide as its longest row, and has no columns without rows.
    int widest = 0;
    for (const RowShare& row : rows)
        widest = std::max(widest, row.facts);
    return widest;
}

Qt::ItemFlags FactStateModel::flags(const QModelIndex& index) const
{
    // Without flags the filler cells can't be picked.
    return holdsFact(index) ? QAbstractTableModel::flags(index) : Qt::NoItemFlags;
}

FactSummary FactStateModel::summary(const QModelIndex& index) const
{
    if (shownMap)
        return shownMap->fact(fact(index));
    // Before the first map, a default summary that carries just the fact.
    FactSummary summary;
    summary.fact = fact(index);
    return summary;
}

QVariant FactStateModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || !holdsFact(index))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: {
        const Fact cell = fact(index);
        // For a division this is the dividend: row 7 and number 8 show 56, as in 56 : 7.
        return QString::number(cell.row * cell.number);
    }
    case Qt::AccessibleTextRole:
        return QString::fromStdString(factText(fact(index), FactFormat::Words));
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

QVariant FactStateModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    // The other rows are headed by their row with its sign: "·13", ":100".
    if (otherRows && orientation == Qt::Vertical) {
        const RowShare row = rows.value(section);
        return QString(row.operation == Operation::Division ? QLatin1Char(':') : QChar(0x00b7))
            + QString::number(row.row);
    }
    // Sections count from 0; this also heads the rows 1 … 10, whose list begins with row 1.
    return QString::number(section + 1);
}
