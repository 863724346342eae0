// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One grid of the mastery map: a table view of a FactStateModel, rows down,
// numbers across, each cell painted in the colour of its fact's state, with
// the product (or dividend) in it and the state's mark in its corner, so the
// states part without colour too. The mouse or the arrow keys pick a cell;
// the grid then reports the cell's fact so the map dialog can tell its
// history, and shows that history as a tool tip. Qt's table accessibility
// presents the cells, named and described by the model.
#include "factstatemodel.h"

#include <QColor>
#include <QTableView>
#include <optional>

class QPainter;

// The states as the legend lists them, each lighter than the one before.
constexpr FactState StatesDarkToLight[]
    = { FactState::Sure, FactState::Due, FactState::AlmostSure, FactState::Practise, FactState::New };

// The colour of a state on the map and in its legend. From sure to new each
// is lighter than the one before, so they part on a grey printout too.
QColor stateColour(FactState state);
// The colour of the number and the mark on the state's colour.
QColor stateTextColour(FactState state);
// The mark in a cell of the state: "✓" sure, "↻" due, "+" almost sure, "!"
// practise, "○" new.
QString stateMark(FactState state);
// A cell as the grid and the printout draw it: the state's colour in a grey
// frame, `number` centred in `font`, the mark in the top right corner.
void paintFactCell(
    QPainter& painter, const QRectF& cell, FactState state, const QString& number, const QFont& font);

class FactGrid : public QTableView {
    Q_OBJECT
public:
    static constexpr int CellSize = 26;
    static constexpr int HeaderSize = 26;

    // Rows 1 … 10; numbers 1 … 10 (multiplication) or 1 … 9 (division).
    explicit FactGrid(Operation operation, QWidget* parent = nullptr);
    // The other rows of each map set, one line each, headed "·13" or ":13".
    explicit FactGrid(QWidget* parent = nullptr);

    void setMap(const MasteryMap& map, const QDate& today);
    const FactStateModel& model() const { return *facts; }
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
    void setUp();
    void pick(const QModelIndex& index);
    // Tells assistive tools that the current cell has the focus.
    void tellCurrentCell();
    QModelIndex pickedIndex() const;

    FactStateModel* facts;
};
