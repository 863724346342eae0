// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A line of bars, one per row: how much of the row's facts are sure. Under
// each grid of the mastery map it reads as the grid's rows, side by side.
#include "masterymap.h"

#include <QWidget>

class ShareBars : public QWidget {
    Q_OBJECT
public:
    explicit ShareBars(QWidget* parent = nullptr);

    void SetShares(const QList<RowShare>& shares);
    const QList<RowShare>& Shares() const { return RowShares; }

    QSize sizeHint() const override;
    // The bars do not shrink: a squeezed bar would read as a smaller share.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<RowShare> RowShares;
};
