// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small bar chart of the sure facts at the end of each recent week, the
// current week at the right, labelled with the calendar weeks.
#include "masterymap.h"

#include <QWidget>

class WeekChart : public QWidget {
    Q_OBJECT
public:
    explicit WeekChart(QWidget* parent = nullptr);

    void setWeeks(const QList<WeekCount>& weeks);
    const QList<WeekCount>& weeks() const { return weekCounts; }

    QSize sizeHint() const override { return QSize(320, 130); }
    QSize minimumSizeHint() const override { return QSize(240, 100); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<WeekCount> weekCounts;
};
