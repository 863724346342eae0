// SPDX-License-Identifier: GPL-3.0-or-later
#include "factgridaccessible.h"

#include "factgrid.h"
#include "facts/facttext.h"

#include <QPointer>

namespace {
// Exposes a self-painted grid to Qt's accessibility as a table with one lightweight interface per
// cell. factGridFactory makes the table when Qt asks about a FactGrid, and the table makes its
// cells on request. childAt and focusChild go through child(), which registers a cell at its first
// use and keeps the id, so a cell keeps one identity. Cells hold a position and read everything
// else from the grid at each call.
class FactCellAccessible : public QAccessibleInterface {
    // Turns null when the grid is destroyed, so a cell still registered with Qt then reports
    // itself invalid and gives empty answers.
    QPointer<FactGrid> grid;

public:
    FactCellAccessible(FactGrid* grid, int row, int number)
        : grid(grid)
        , row(row)
        , number(number)
    {
    }

    const int row;
    const int number;

    bool isValid() const override { return !grid.isNull(); }
    // A cell has no QObject, so Qt can't find it through one; it is reached by the id under which
    // child() registered it.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid ? grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    void setText(QAccessible::Text, const QString&) override { }

    QString text(QAccessible::Text t) const override
    {
        if (!grid)
            return QString();
        switch (t) {
        case QAccessible::Name:
            return QString::fromStdString(factText(Fact { grid->kind(), row, number }, FactFormat::Map));
        case QAccessible::Description:
            return grid->cellDescription(row, number);
        default:
            return QString();
        }
    }

    QRect rect() const override
    {
        if (!grid)
            return QRect();
        const QRect cell = grid->cellRect(row, number);
        // cellRect is in the grid's coordinates while Qt expects screen coordinates; the size
        // needs no mapping.
        return QRect(grid->mapToGlobal(cell.topLeft()), cell.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!grid)
            return state;
        state.focusable = true;
        state.selectable = true;
        const Fact current = grid->currentFact();
        const bool isCurrent = current.row == row && current.number == number;
        state.selected = isCurrent;
        // The current cell stays selected when the grid loses the keyboard focus, but is focused
        // only while the grid has it.
        state.focused = isCurrent && grid->hasFocus();
        state.invisible = !grid->isVisible();
        return state;
    }
};

QAccessibleInterface* factGridFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("FactGrid") && object && object->isWidgetType())
        return new FactGridAccessible(static_cast<FactGrid*>(object));
    // Null tells Qt to go on looking for another interface for the object.
    return nullptr;
}
}

FactGridAccessible::FactGridAccessible(FactGrid* grid)
    : QAccessibleWidget(grid, QAccessible::Table)
{
}

FactGridAccessible::~FactGridAccessible()
{
    // An id of 0 marks a cell nobody asked for. The others were registered without a QObject, so
    // the table has to delete them itself.
    for (QAccessible::Id id : cells) {
        if (id)
            QAccessible::deleteAccessibleInterface(id);
    }
}

void FactGridAccessible::install()
{
    // The static's initialiser runs once, so repeated calls install one factory. The comma gives
    // the void call a value to store.
    static const bool Installed = (QAccessible::installFactory(&factGridFactory), true);
    Q_UNUSED(Installed);
}

FactGrid* FactGridAccessible::grid() const
{
    return static_cast<FactGrid*>(widget());
}

QString FactGridAccessible::text(QAccessible::Text t) const
{
    QString text = QAccessibleWidget::text(t);
    // A name found by the base class, such as one set on the widget, goes before the built-in one.
    if (t == QAccessible::Name && text.isEmpty())
        text
            = grid()->kind() == Operation::Division ? QStringLiteral("Teilen") : QStringLiteral("Einmaleins");
    return text;
}

int FactGridAccessible::childCount() const
{
    return 10 * grid()->numbers();
}

int FactGridAccessible::indexOf(const FactGrid* grid, int row, int number)
{
    // With 10 numbers to a row, row 8 and number 7 give 7 * 10 + 7 - 1 = 76; child() reverses it:
    // 76 / 10 + 1 = 8 and 76 % 10 + 1 = 7.
    return (row - 1) * grid->numbers() + number - 1;
}

QAccessibleInterface* FactGridAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Sized once and filled with 0, so the count of numbers must stay the same while the table
    // lives.
    if (cells.isEmpty())
        cells.resize(childCount());
    // A reference, so that the new id lands in the list and the next call finds it.
    QAccessible::Id& id = cells[index];
    if (!id) {
        const int numbers = grid()->numbers();
        id = QAccessible::registerAccessibleInterface(
            new FactCellAccessible(grid(), index / numbers + 1, index % numbers + 1));
    }
    return QAccessible::accessibleInterface(id);
}

int FactGridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* cell = dynamic_cast<const FactCellAccessible*>(child);
    // A cell of another grid has the right type but a different parent, and is no child here.
    if (!cell || cell->parent() != this)
        return -1;
    return indexOf(grid(), cell->row, cell->number);
}

QAccessibleInterface* FactGridAccessible::childAt(int x, int y) const
{
    const QPoint point = grid()->mapFromGlobal(QPoint(x, y));
    for (int row = 1; row <= 10; ++row) {
        for (int number = 1; number <= grid()->numbers(); ++number) {
            if (grid()->cellRect(row, number).contains(point))
                return child(indexOf(grid(), row, number));
        }
    }
    // The point lies outside the cells, for instance on a heading.
    return nullptr;
}

QAccessibleInterface* FactGridAccessible::focusChild() const
{
    if (!grid()->hasFocus())
        return nullptr;
    const Fact current = grid()->currentFact();
    return child(indexOf(grid(), current.row, current.number));
}
