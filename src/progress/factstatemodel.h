// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One grid of the mastery map as a table model: rows 1 … 10 down, numbers
// across (1 … 10 multiplied, 1 … 9 as quotients), one cell per fact; or the
// other rows the child practised, one line each. A cell shows its product
// (or dividend), holds its fact's state for the painter and is named ("56
// geteilt durch 7") and described for assistive tools; the headings are the
// row and the number. Qt Core only, no widgets.
#include "masterymap.h"

#include <QAbstractTableModel>
#include <optional>

class FactStateModel : public QAbstractTableModel {
public:
    // The fact's FactState, as an int.
    static constexpr int StateRole = Qt::UserRole;

    // The rows 1 … 10 of the operation.
    explicit FactStateModel(Operation operation, QObject* parent = nullptr);
    // The map's other rows, as each map set gives them.
    explicit FactStateModel(QObject* parent = nullptr);

    Operation operation() const { return gridOperation; }
    bool holdsOtherRows() const { return otherRows; }
    // Every cell takes its state and history from the map; until a map is
    // set every fact is new and no cell has a tool tip.
    void setMap(const MasteryMap& map, const QDate& today);
    // The fact of a cell; the index's column 0 is number 1. In a grid of
    // rows 1 … 10 the index's row 0 is row 1.
    Fact fact(const QModelIndex& index) const;
    // A cell beyond the last number of its row holds no fact.
    bool holdsFact(const QModelIndex& index) const;
    QModelIndex index(const Fact& fact) const;
    using QAbstractTableModel::index;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // Display: "56"; accessible text: "8 × 7"; accessible description:
    // "üben. 8 × 7: 5-mal gefragt, …"; tool tip: the history alone.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    FactSummary summary(const QModelIndex& index) const;

    Operation gridOperation = Operation::Multiplication;
    bool otherRows = false;
    // The grid's rows, top down.
    QList<RowShare> rows;
    std::optional<MasteryMap> shownMap;
    QDate shownDay;
};
