// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The row bars beside a grid of the mastery map: a column as tall as the
// grid, with one horizontal bar at the height of each grid row showing how
// much of that row's facts are sure, and the count ("5/10") after it. Set
// beside its grid, top edges level, each bar continues its own row: the
// shares stand in the order of the grid's rows.
#include "masterymap.h"

#include <QWidget>

class ShareBars : public QWidget {
    Q_OBJECT
public:
    explicit ShareBars(QWidget* parent = nullptr);

    // One share per grid row; each is drawn at the height of its row.
    void setShares(const QList<RowShare>& shares);
    const QList<RowShare>& shares() const { return rowShares; }
    // The whole bar (filled and empty part) of a grid row, in the widget's
    // coordinates; empty for a row without a share.
    QRect barRect(int row) const;
    // The text after a row's bar.
    static QString countText(const RowShare& share);

    QSize sizeHint() const override;
    // The bars do not shrink: a squeezed bar would read as a smaller share.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    const RowShare* shareAt(const QPoint& point) const;

    QList<RowShare> rowShares;
};
