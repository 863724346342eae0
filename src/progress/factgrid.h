// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One grid of the mastery map: rows down, numbers across, each cell painted
// in the colour of its fact's state with the product (or dividend) in it.
// The mouse or the arrow keys pick a cell; the grid then reports the cell's
// fact so the map dialog can tell its history, and shows it as a tool tip.
// Assistive tools see the cells as a table (factgridaccessible.h).
#include "masterymap.h"

#include <QColor>
#include <QWidget>

// The colour of a state on the map and in its legend.
QColor StateColour(FactState state);

class FactGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int CellSize = 26;
    static constexpr int HeaderSize = 26;

    // Rows 1 … 10; numbers 1 … 10 (multiplication) or 1 … 9 (division).
    FactGrid(Arithmetic kind, QWidget* parent = nullptr);

    void SetMap(const MasteryMap* map, const QDate& today);
    Arithmetic Kind() const { return GridKind; }
    int Numbers() const { return FactsInRow(GridKind); }
    // The cell of row and number, in the widget's coordinates.
    QRect CellRect(int row, int number) const;
    // The fact picked last (by mouse or keys).
    FactKey CurrentFact() const { return FactKey { GridKind, CurrentRow, CurrentNumber }; }
    // A cell's state and history in words: "üben. 8 × 7: 5-mal gefragt, …".
    QString CellDescription(int row, int number) const;

    QSize sizeHint() const override;

signals:
    void FactPicked(const FactKey& fact);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The row and number under a point; false outside the cells.
    bool CellAt(const QPoint& point, int& row, int& number) const;
    void Pick(int row, int number);
    // Tells assistive tools which cell is picked now.
    void AnnounceCurrentCell();

    Arithmetic GridKind;
    const MasteryMap* Map = nullptr;
    QDate Today;
    int CurrentRow = 1;
    int CurrentNumber = 1;
};
