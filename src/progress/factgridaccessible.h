// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What assistive tools see of a fact grid, which paints its cells itself: a
// table named after its arithmetic ("Einmaleins", "Teilen") whose children are
// the cells, each named after its fact ("8 × 7") and described by its state
// and history. The cell picked last is the table's focus child; the grid
// announces it whenever it changes.
#include <QAccessibleWidget>
#include <QList>

class FactGrid;

class FactGridAccessible : public QAccessibleWidget {
public:
    explicit FactGridAccessible(FactGrid* grid);
    ~FactGridAccessible() override;

    // Makes Qt's accessibility use this interface for every FactGrid.
    static void install();

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // The child index of a cell, row and number from 1.
    static int indexOf(const FactGrid* grid, int row, int number);

private:
    FactGrid* grid() const;

    // Made on demand, registered with Qt and dropped with the table.
    mutable QList<QAccessible::Id> cells;
};
