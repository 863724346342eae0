// SPDX-License-Identifier: GPL-3.0-or-later
#include "weekchart.h"

#include "factgrid.h"

#include <QPainter>
#include <algorithm>

WeekChart::WeekChart(QWidget* parent)
    : QWidget(parent)
{
}

void WeekChart::setWeeks(const QList<WeekCount>& weeks)
{
    weekCounts = weeks;
    QStringList parts;
    for (const WeekCount& week : weeks)
        parts << QStringLiteral("KW %1: %2 sicher").arg(week.monday.weekNumber()).arg(week.sure);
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
    if (weekCounts.isEmpty())
        return;
    int most = 1;
    for (const WeekCount& week : weekCounts)
        most = std::max(most, week.sure);
    const int slot = plot.width() / int(weekCounts.size());
    for (qsizetype i = 0; i < weekCounts.size(); ++i) {
        const WeekCount& week = weekCounts[i];
        const int x = plot.left() + int(i) * slot;
        const int barHeight = plot.height() * week.sure / most;
        const QRect bar(x + slot / 5, plot.bottom() - barHeight, slot - 2 * (slot / 5), barHeight);
        painter.fillRect(bar, stateColour(FactState::Sure));
        painter.setPen(palette().color(QPalette::WindowText));
        if (week.sure > 0)
            painter.drawText(QRect(x, bar.top() - labelHeight, slot, labelHeight), Qt::AlignCenter,
                QString::number(week.sure));
        painter.drawText(QRect(x, plot.bottom() + 2, slot, labelHeight), Qt::AlignCenter,
            QString::number(week.monday.weekNumber()));
    }
}
