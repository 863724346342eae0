// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart of the recent weeks (or days): the tasks practised in each as a
// bar against the left axis, the sure facts at its end as a line against the
// right axis, each bar labelled "KW 41" (or "12.10."), under a title that
// says what is shown. The map dialog shows it; the printout draws it with
// the same painting.
#include "masterymap.h"

#include <QWidget>

class WeekChart : public QWidget {
    Q_OBJECT
public:
    explicit WeekChart(QWidget* parent = nullptr);

    void setPeriods(const QList<ChartPeriod>& periods);
    const QList<ChartPeriod>& periods() const { return chartPeriods; }

    // "Geübte Aufgaben und sichere Aufgaben pro Woche" (or "pro Tag").
    static QString title(const QList<ChartPeriod>& periods);
    // The whole chart with its title within `area`, in `font` and `text`.
    static void paint(QPainter& painter, const QRectF& area, const QList<ChartPeriod>& periods,
        const QFont& font, const QColor& text);

    QSize sizeHint() const override { return QSize(380, 140); }
    QSize minimumSizeHint() const override { return QSize(300, 120); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<ChartPeriod> chartPeriods;
};
