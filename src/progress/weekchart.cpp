// SPDX-License-Identifier: GPL-3.0-or-later
#include "weekchart.h"

#include "factgrid.h"

#include <QPainter>
#include <algorithm>

WeekChart::WeekChart(QWidget* parent)
    : QWidget(parent)
{
}

void WeekChart::SetWeeks(const QList<WeekCount>& weeks)
{
    WeekCounts = weeks;
    QStringList parts;
    for (const WeekCount& week : weeks)
        parts << QStringLiteral("KW %1: %2 sicher").arg(week.Monday.weekNumber()).arg(week.Sure);
    setToolTip(parts.join(QLatin1Char('\n')));
    update();
}

void WeekChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int labelHeight = metrics.height();
    const int top = labelHeight + 2; // room for the count over the highest bar
    const QRect plot(0, top, width(), height() - top - labelHeight - 2);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    if (WeekCounts.isEmpty())
        return;
    int most = 1;
    for (const WeekCount& week : WeekCounts)
        most = std::max(most, week.Sure);
    const int slot = plot.width() / int(WeekCounts.size());
    for (qsizetype i = 0; i < WeekCounts.size(); ++i) {
        const WeekCount& week = WeekCounts[i];
        const int x = plot.left() + int(i) * slot;
        const int barHeight = plot.height() * week.Sure / most;
        const QRect bar(x + slot / 5, plot.bottom() - barHeight, slot - 2 * (slot / 5), barHeight);
        painter.fillRect(bar, StateColour(FactState::Sure));
        painter.setPen(palette().color(QPalette::WindowText));
        if (week.Sure > 0)
            painter.drawText(QRect(x, bar.top() - labelHeight, slot, labelHeight), Qt::AlignCenter,
                QString::number(week.Sure));
        painter.drawText(QRect(x, plot.bottom() + 2, slot, labelHeight), Qt::AlignCenter,
            QString::number(week.Monday.weekNumber()));
    }
}
