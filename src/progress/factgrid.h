// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One grid of the mastery map: a table view of a FactStateModel, rows down,
// numbers across, each cell painted in the colour of its fact's state with
// the product (or dividend) in it. The mouse or the arrow keys pick a cell;
// the grid then reports the cell's fact so the map dialog can tell its
// history, and shows that history as a tool tip. Qt's table accessibility
// presents the cells, named and described by the model.
#include "factstatemodel.h"

#include <QColor>
#include <QTableView>
#include <optional>

// The colour of a state on the map and in its legend.
QColor stateColour(FactState state);

class FactGrid : public QTableView {
    Q_OBJECT
public:
    static constexpr int CellSize = 26;
    static constexpr int HeaderSize = 26;

    // Rows 1 … 10; numbers 1 … 10 (multiplication) or 1 … 9 (division).
    explicit FactGrid(Operation operation, QWidget* parent = nullptr);

    void setMap(const MasteryMap& map, const QDate& today);
    Operation operation() const { return facts->operation(); }
    int numbers() const { return facts->columnCount(); }
    // The cell of row and number, in the widget's coordinates.
    QRect cellRect(int row, int number) const;
    // The fact picked last (by mouse or keys); it stays picked without the
    // keyboard, while only a grid with the keyboard has a current cell.
    Fact pickedFact() const;

    QSize sizeHint() const override;

signals:
    void factPicked(const Fact& fact);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void updateGeometries() override;

private:
    // The keys that move the picked cell, as the view's cursor moves.
    static std::optional<CursorAction> cursorAction(int key);
    void pick(const QModelIndex& index);
    QModelIndex pickedIndex() const;

    FactStateModel* facts;
};
