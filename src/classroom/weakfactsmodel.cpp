// SPDX-License-Identifier: GPL-3.0-or-later
#include "weakfactsmodel.h"

#include "facts/facttext.h"

#include <algorithm>

namespace {
// Shows the multiplication grid with the number of children in each cell who are not yet sure of
// that fact. setRecord copies the counts and the class size out of the record, so data() needs no
// record afterwards. Each count is also graded by stepOf into a step that depends on its share of
// the class, for which stepText has the wording.
constexpr int Size = ClassRecord::GridSize;
}

// The grid is filled with zeros at once, so data() can index each cell even before the first
// setRecord.
WeakFactsModel::WeakFactsModel(QObject* parent)
    : QAbstractTableModel(parent)
    , notSure(Size * Size, 0)
{
}

void WeakFactsModel::setRecord(const ClassRecord& record)
{
    beginResetModel();
    children = int(record.children().size());
    // Facts count from 1 and the list from 0, row after row: row 2, number 3 lands at Size + 2.
    // data() reads with the same layout.
    for (int row = 1; row <= Size; ++row)
        for (int number = 1; number <= Size; ++number)
            notSure[(row - 1) * Size + number - 1]
                = record.notSureCount(Fact { Operation::Multiplication, row, number });
    endResetModel();
}

Fact WeakFactsModel::fact(const QModelIndex& index) const
{
    return Fact { Operation::Multiplication, index.row() + 1, index.column() + 1 };
}

int WeakFactsModel::stepOf(int notSureChildren, int classSize)
{
    // Catches an empty class before the division below, and keeps step 0 for cells where no child
    // is unsure.
    if (classSize <= 0 || notSureChildren <= 0)
        return 0;
    if (notSureChildren >= classSize)
        return Steps - 1;
    // The steps between: (0, 1/3], (1/3, 2/3], (2/3, 1) of the class.
    const int between = Steps - 2;
    // Taking 1 off before dividing keeps an exact third in the lower step. In a class of 9 with
    // three steps between, 3 children give 8 / 9 = 0 and step 1, 4 give 11 / 9 = 1 and step 2, and
    // 8 give 23 / 9 = 2 and step 3.
    return 1 + std::min(between - 1, (notSureChildren * between - 1) / classSize);
}

QString WeakFactsModel::stepText(int step)
{
    // These words describe the limits used in stepOf, so the two have to change together.
    switch (step) {
    case 0:
        return QStringLiteral("alle sicher");
    case 1:
        return QStringLiteral("bis ein Drittel");
    case 2:
        return QStringLiteral("bis zwei Drittel");
    case 3:
        return QStringLiteral("mehr als zwei Drittel");
    default:
        return QStringLiteral("keiner sicher");
    }
}

QString WeakFactsModel::meaning()
{
    return QStringLiteral("Zahl im Feld: so viele Kinder können die Aufgabe noch nicht sicher");
}

int WeakFactsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Size;
}

int WeakFactsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Size;
}

QVariant WeakFactsModel::data(const QModelIndex& index, int role) const
{
    // Keeps row and column within the grid, which the list access below depends on.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int count = notSure[index.row() * Size + index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return QString::number(count);
    case StepRole:
        return stepOf(count, children);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return QStringLiteral("%1: %2 von %3 Kindern noch nicht sicher")
            .arg(QString::fromStdString(factText(fact(index), FactFormat::Map)))
            .arg(count)
            .arg(children);
    default:
        return {};
    }
}

QVariant WeakFactsModel::headerData(int section, Qt::Orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Rows and columns are headed alike from 1, matching the factors that fact() builds from an
    // index.
    return QString::number(section + 1);
}
