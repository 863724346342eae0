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
QColor stateColour(FactState state);

class FactGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int CellSize = 26;
    static constexpr int HeaderSize = 26;

    // Rows 1 … 10; numbers 1 … 10 (multiplication) or 1 … 9 (division).
    FactGrid(Operation kind, QWidget* parent = nullptr);

    void setMap(const MasteryMap* map, const QDate& today);
    Operation kind() const { return gridKind; }
    int numbers() const { return numbersInRow(gridKind); }
    // The cell of row and number, in the widget's coordinates.
    QRect cellRect(int row, int number) const;
    // The fact picked last (by mouse or keys).
    Fact currentFact() const { return Fact { gridKind, currentRow, currentNumber }; }
    // A cell's state and history in words: "üben. 8 × 7: 5-mal gefragt, …".
    QString cellDescription(int row, int number) const;

    QSize sizeHint() const override;

signals:
    void factPicked(const Fact& fact);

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
    bool cellAt(const QPoint& point, int& row, int& number) const;
    void pick(int row, int number);
    // Tells assistive tools which cell is picked now.
    void announceCurrentCell();

    Operation gridKind;
    const MasteryMap* shownMap = nullptr;
    QDate shownDay;
    int currentRow = 1;
    int currentNumber = 1;
};
