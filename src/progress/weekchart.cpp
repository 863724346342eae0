// SPDX-License-Identifier: GPL-3.0-or-later
#include "weekchart.h"

#include "factgrid.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {
// A round top for an axis, at least `most`, whose half is a whole number
// too: 2, 4, 10, 20, 40, 100, …
int axisTop(int most)
{
    // Tries 2, 4, 10, then 20, 40, 100 and so on, and takes the first that reaches `most`: 15
    // gives 20, 23 gives 40. The factors are even, so the half printed in the middle of the axis
    // is exact.
    for (int step = 1;; step *= 10)
        for (int factor : { 2, 4, 10 })
            if (step * factor >= most)
                return step * factor;
}

QColor barColour()
{
    return QColor(0x9f, 0xb8, 0xd8);
}

QColor lineColour()
{
    return stateColour(FactState::Sure);
}
}

WeekChart::WeekChart(QWidget* parent)
    : QWidget(parent)
{
}

void WeekChart::setPeriods(const QList<ChartPeriod>& periods)
{
    chartPeriods = periods;
    QStringList parts;
    for (const ChartPeriod& period : periods)
        parts << QStringLiteral("%1: %2 Aufgaben geübt, %3 sicher")
                     .arg(period.label())
                     .arg(period.tasks)
                     .arg(period.sure);
    // The widget has no readable text of its own, so the title and one line per period go to
    // screen readers; the same lines serve as the tool tip.
    setAccessibleName(title(periods));
    setAccessibleDescription(parts.join(QLatin1Char('\n')));
    setToolTip(parts.join(QLatin1Char('\n')));
    update();
}

QString WeekChart::title(const QList<ChartPeriod>& periods)
{
    // The first period decides for all, so a list should hold either days or weeks, not both. An
    // empty list gets the title for weeks.
    const bool days = !periods.isEmpty() && periods.first().isDay();
    return days ? QStringLiteral("Geübte Aufgaben und sichere Aufgaben pro Tag")
                : QStringLiteral("Geübte Aufgaben und sichere Aufgaben pro Woche");
}

void WeekChart::paint(QPainter& painter, const QRectF& area, const QList<ChartPeriod>& periods,
    const QFont& font, const QColor& text)
{
    // The painter belongs to the caller, and pen, font, brush and render hint change below. Each
    // way out therefore needs its restore, the early returns too.
    painter.save();
    QFont bold = font;
    bold.setBold(true);
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() * 0.8);
    // Measured for the painter's own device, because a printer has another resolution than the
    // screen. The line height is the unit for the spacing below, so the chart scales with the
    // font.
    const QFontMetricsF metrics(small, painter.device());
    const qreal line = metrics.height();
    painter.setPen(text);
    painter.setFont(bold);
    const qreal titleHeight = QFontMetricsF(bold, painter.device()).height();
    painter.drawText(QRectF(area.left(), area.top(), area.width(), titleHeight),
        Qt::AlignLeft | Qt::AlignVCenter, title(periods));

    // The key: a bar for the tasks, a line for the sure facts.
    painter.setFont(small);
    const qreal keyTop = area.top() + titleHeight;
    const qreal swatch = line * 0.7;
    qreal x = area.left();
    painter.fillRect(QRectF(x, keyTop + (line - swatch) / 2, swatch, swatch), barColour());
    x += swatch + line / 3;
    const QString tasksKey = QStringLiteral("geübte Aufgaben (links)");
    painter.drawText(QPointF(x, keyTop + metrics.ascent()), tasksKey);
    x += metrics.horizontalAdvance(tasksKey) + line;
    painter.setPen(QPen(lineColour(), line / 6));
    painter.drawLine(QPointF(x, keyTop + line / 2), QPointF(x + line * 1.2, keyTop + line / 2));
    x += line * 1.2 + line / 3;
    painter.setPen(text);
    painter.drawText(QPointF(x, keyTop + metrics.ascent()), QStringLiteral("sichere Aufgaben (rechts)"));

    // Starting at 1 keeps both axis tops at 2 or more, even with no periods or only zeros, so the
    // divisions by tasksTop and sureTop are never by zero.
    int mostTasks = 1;
    int mostSure = 1;
    for (const ChartPeriod& period : periods) {
        mostTasks = std::max(mostTasks, period.tasks);
        mostSure = std::max(mostSure, period.sure);
    }
    const int tasksTop = axisTop(mostTasks);
    const int sureTop = axisTop(mostSure);
    const qreal leftAxis = metrics.horizontalAdvance(QString::number(tasksTop)) + line / 2;
    const qreal rightAxis = metrics.horizontalAdvance(QString::number(sureTop)) + line / 2;
    // Above the plot 1.5 lines are kept for the key, below it 1.2 lines for the period labels, and
    // at each side the width of that axis's largest number.
    const QRectF plot(area.left() + leftAxis, keyTop + line * 1.5, area.width() - leftAxis - rightAxis,
        area.bottom() - keyTop - line * 1.5 - line * 1.2);
    // An area too small for a plot still shows the title and the key drawn so far.
    if (plot.width() <= 0 || plot.height() <= 0) {
        painter.restore();
        return;
    }
    // The axes with their scales: 0, half and the top.
    painter.setPen(QPen(text, 0));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.drawLine(plot.bottomRight(), plot.topRight());
    for (int step = 0; step <= 2; ++step) {
        const qreal y = plot.bottom() - plot.height() * step / 2;
        painter.drawLine(QPointF(plot.left() - line / 4, y), QPointF(plot.left(), y));
        painter.drawLine(QPointF(plot.right(), y), QPointF(plot.right() + line / 4, y));
        // The left scale is right-aligned against its tick; with a top of 20 the three steps print
        // 0, 10 and 20.
        painter.drawText(QRectF(area.left(), y - line / 2, leftAxis - line / 3, line),
            Qt::AlignRight | Qt::AlignVCenter, QString::number(tasksTop * step / 2));
        painter.drawText(QRectF(plot.right() + line / 3, y - line / 2, rightAxis, line),
            Qt::AlignLeft | Qt::AlignVCenter, QString::number(sureTop * step / 2));
    }
    // Empty axes are shown for an empty list; going on would divide by the number of periods.
    if (periods.isEmpty()) {
        painter.restore();
        return;
    }
    const qreal slot = plot.width() / periods.size();
    // Label every period that has room for its label, the last always.
    qreal widest = 0;
    for (const ChartPeriod& period : periods)
        widest = std::max(widest, metrics.horizontalAdvance(period.label()));
    // How many slots one label takes, rounded up. With labels 40 wide, a line of 12 and slots of
    // 20 this is 46 / 20 = 2.3, so every third period is labelled.
    const int labelEvery = std::max(1, int(std::ceil((widest + line / 2) / slot)));
    QPolygonF sureLine;
    for (qsizetype i = 0; i < periods.size(); ++i) {
        const ChartPeriod& period = periods[i];
        const qreal left = plot.left() + slot * i;
        const qreal height = plot.height() * period.tasks / tasksTop;
        // The bar takes the middle two thirds of its slot, leaving a sixth free on each side.
        painter.fillRect(QRectF(left + slot / 6, plot.bottom() - height, slot * 2 / 3, height), barColour());
        sureLine << QPointF(left + slot / 2, plot.bottom() - plot.height() * period.sure / sureTop);
        // Counting from the end is what keeps the last label: with 8 periods and every third
        // labelled, the indexes are 7, 4 and 1.
        if ((periods.size() - 1 - i) % labelEvery == 0)
            painter.drawText(QRectF(left + slot / 2 - widest, plot.bottom() + line / 6, widest * 2, line),
                Qt::AlignHCenter | Qt::AlignTop, period.label());
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(lineColour(), line / 6));
    painter.drawPolyline(sureLine);
    painter.setBrush(lineColour());
    // The dots mark the single values, and with only one period they are all that shows, as a
    // polyline needs two points.
    for (const QPointF& point : sureLine)
        painter.drawEllipse(point, line / 6, line / 6);
    painter.restore();
}

void WeekChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, rect(), chartPeriods, font(), palette().color(QPalette::WindowText));
}
