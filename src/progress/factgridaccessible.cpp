// SPDX-License-Identifier: GPL-3.0-or-later
#include "factgridaccessible.h"

#include "factgrid.h"

#include <QPointer>

namespace {
class FactCellAccessible : public QAccessibleInterface {
    QPointer<FactGrid> Grid;

public:
    FactCellAccessible(FactGrid* grid, int row, int number)
        : Grid(grid)
        , Row(row)
        , Number(number)
    {
    }

    const int Row;
    const int Number;

    bool isValid() const override { return !Grid.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return Grid ? Grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(Grid); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    void setText(QAccessible::Text, const QString&) override { }

    QString text(QAccessible::Text t) const override
    {
        if (!Grid)
            return QString();
        switch (t) {
        case QAccessible::Name:
            return FactText(FactKey { Grid->Kind(), Row, Number });
        case QAccessible::Description:
            return Grid->CellDescription(Row, Number);
        default:
            return QString();
        }
    }

    QRect rect() const override
    {
        if (!Grid)
            return QRect();
        const QRect cell = Grid->CellRect(Row, Number);
        return QRect(Grid->mapToGlobal(cell.topLeft()), cell.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!Grid)
            return state;
        state.focusable = true;
        state.selectable = true;
        const FactKey current = Grid->CurrentFact();
        const bool isCurrent = current.Row == Row && current.Number == Number;
        state.selected = isCurrent;
        state.focused = isCurrent && Grid->hasFocus();
        state.invisible = !Grid->isVisible();
        return state;
    }
};

QAccessibleInterface* FactGridFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("FactGrid") && object && object->isWidgetType())
        return new FactGridAccessible(static_cast<FactGrid*>(object));
    return nullptr;
}
}

FactGridAccessible::FactGridAccessible(FactGrid* grid)
    : QAccessibleWidget(grid, QAccessible::Table)
{
}

FactGridAccessible::~FactGridAccessible()
{
    for (QAccessible::Id id : Cells) {
        if (id)
            QAccessible::deleteAccessibleInterface(id);
    }
}

void FactGridAccessible::Install()
{
    static const bool installed = (QAccessible::installFactory(&FactGridFactory), true);
    Q_UNUSED(installed);
}

FactGrid* FactGridAccessible::Grid() const
{
    return static_cast<FactGrid*>(widget());
}

QString FactGridAccessible::text(QAccessible::Text t) const
{
    QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && text.isEmpty())
        text = Grid()->Kind() == Arithmetic::Division ? QStringLiteral("Teilen")
                                                      : QStringLiteral("Einmaleins");
    return text;
}

int FactGridAccessible::childCount() const
{
    return 10 * Grid()->Numbers();
}

int FactGridAccessible::IndexOf(const FactGrid* grid, int row, int number)
{
    return (row - 1) * grid->Numbers() + number - 1;
}

QAccessibleInterface* FactGridAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    if (Cells.isEmpty())
        Cells.resize(childCount());
    QAccessible::Id& id = Cells[index];
    if (!id) {
        const int numbers = Grid()->Numbers();
        id = QAccessible::registerAccessibleInterface(
            new FactCellAccessible(Grid(), index / numbers + 1, index % numbers + 1));
    }
    return QAccessible::accessibleInterface(id);
}

int FactGridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* cell = dynamic_cast<const FactCellAccessible*>(child);
    if (!cell || cell->parent() != this)
        return -1;
    return IndexOf(Grid(), cell->Row, cell->Number);
}

QAccessibleInterface* FactGridAccessible::childAt(int x, int y) const
{
    const QPoint point = Grid()->mapFromGlobal(QPoint(x, y));
    for (int row = 1; row <= 10; ++row) {
        for (int number = 1; number <= Grid()->Numbers(); ++number) {
            if (Grid()->CellRect(row, number).contains(point))
                return child(IndexOf(Grid(), row, number));
        }
    }
    return nullptr;
}

QAccessibleInterface* FactGridAccessible::focusChild() const
{
    if (!Grid()->hasFocus())
        return nullptr;
    const FactKey current = Grid()->CurrentFact();
    return child(IndexOf(Grid(), current.Row, current.Number));
}
