// SPDX-License-Identifier: GPL-3.0-or-later
#include "classtablemodel.h"

// Presents a ClassRecord as a read-only table with one child a row. setRecord swaps in a whole new
// record, and the counts and cells are then worked out from it on request. data() answers display
// and accessibility roles through text(), but gives SortRole the raw values, so the order does not
// depend on how a cell is worded. text() and heading() are static and need no model.
ClassTableModel::ClassTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void ClassTableModel::setRecord(const ClassRecord& record)
{
    // The swap stands between begin and end of a reset, because the number of children may change
    // and attached views must drop their old indexes before reading again.
    beginResetModel();
    shown = record;
    endResetModel();
}

int ClassTableModel::rowCount(const QModelIndex& parent) const
{
    // Cells have no children of their own, so a valid parent gives 0; otherwise a tree-aware view
    // would find the table again under every cell.
    return parent.isValid() ? 0 : int(shown.children().size());
}

int ClassTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString ClassTableModel::heading(int column)
{
    switch (column) {
    case Name:
        return QStringLiteral("Kind");
    case Sure:
        return QStringLiteral("sicher");
    case Due:
        return QStringLiteral("fällig");
    case Practise:
        return QStringLiteral("üben");
    case LastPractice:
        return QStringLiteral("zuletzt geübt");
    case TasksThisWeek:
        return QStringLiteral("Aufgaben diese Woche");
    case MinutesThisWeek:
        return QStringLiteral("Minuten diese Woche");
    default:
        return QString();
    }
}

QString ClassTableModel::text(const ChildStanding& standing, int column)
{
    switch (column) {
    case Name:
        return standing.child.name;
    case Sure:
        return QString::number(standing.sure);
    case Due:
        return QString::number(standing.due);
    case Practise:
        return QString::number(standing.practise);
    case LastPractice: {
        // An invalid time stands for a child who never practised. A valid one is turned to local
        // time first: 15:05 UTC reads 17:05 on a PC two hours ahead.
        const QDateTime last = standing.effort().lastPractice;
        return last.isValid() ? last.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"))
                              : QStringLiteral("noch nie");
    }
    case TasksThisWeek:
        return QString::number(standing.effort().tasksThisWeek);
    case MinutesThisWeek:
        return QString::number(standing.effort().minutesThisWeek);
    default:
        return QString();
    }
}

QVariant ClassTableModel::data(const QModelIndex& index, int role) const
{
    // Rejects invalid indexes, those of another model and those outside the table, so the row can
    // be used below without a range check of its own.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const ChildStanding& standing = shown.children()[index.row()];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return text(standing, column);
    case Qt::TextAlignmentRole:
        // The empty value for the name column leaves its alignment to the view.
        return column == Name ? QVariant() : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    // Numbers stay numbers here, since as text "10" would sort before "9". Names are case-folded,
    // so "anna" and "Anna" compare equal.
    case SortRole:
        switch (column) {
        case Name:
            return standing.child.name.toCaseFolded();
        case Sure:
            return standing.sure;
        case Due:
            return standing.due;
        case Practise:
            return standing.practise;
        case LastPractice: {
            const QDateTime last = standing.effort().lastPractice;
            // -1 lies before every practice time since 1970, which puts children without practice
            // first. The cast gives both branches the same type.
            return last.isValid() ? last.toMSecsSinceEpoch() : qint64(-1);
        }
        case TasksThisWeek:
            return standing.effort().tasksThisWeek;
        case MinutesThisWeek:
            return standing.effort().minutesThisWeek;
        default:
            return {};
        }
    default:
        return {};
    }
}

QVariant ClassTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The two long headings on two lines, so the table fits beside the map.
    if (role == Qt::DisplayRole && (section == TasksThisWeek || section == MinutesThisWeek))
        return heading(section).replace(QStringLiteral(" diese"), QStringLiteral("\ndiese"));
    // The two long headings were already answered above for display; for accessibility they come
    // through here on one line, without the break.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return heading(section);
    return {};
}
