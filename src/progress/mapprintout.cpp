// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapprintout.h"

#include "factgrid.h"
#include "weekchart.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {
// Lays out the printout from top to bottom: a running y moves down by each block's height and a
// gap. Lengths are given in millimetres and turned into device units, while fonts keep point
// sizes. The grids, including the other rows, go through paintGrid, which reads the models and
// reports the size it used. The other rows come last because they alone may ask for a second page.
constexpr qreal CellMillimetres = 6.5;

QFont sized(const QFont& font, qreal points, bool bold = false)
{
    QFont sized = font;
    sized.setPointSizeF(points);
    sized.setBold(bold);
    return sized;
}

// Text wrapped into the width from `top` on; returns the height it took.
qreal paragraph(QPainter& painter, const QRectF& area, qreal top, const QString& text, const QFont& font)
{
    // The font must be set before measuring, as boundingRect uses the painter's font; measuring
    // and drawing share the same flags so that the height matches the wrapping.
    painter.setFont(font);
    const QRectF room(area.left(), top, area.width(), area.bottom() - top);
    const QRectF used = painter.boundingRect(room, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    painter.drawText(room, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    return used.height();
}

// A grid of the model with its headings at `topLeft`, and after each row
// the count of its sure facts ("5/10"); returns its size.
QSizeF paintGrid(QPainter& painter, const QPointF& topLeft, qreal cell, const FactStateModel& model,
    const QFont& font, bool withShares)
{
    painter.setFont(font);
    // Measured for the painter's device, whose resolution may differ from the screen's.
    const QFontMetricsF metrics(font, painter.device());
    // The heading column is at least one cell wide and grows with the longest row heading, so that
    // one like "·13" keeps some space before the cells.
    qreal heading = cell;
    for (int row = 0; row < model.rowCount(); ++row)
        heading = std::max(
            heading, metrics.horizontalAdvance(model.headerData(row, Qt::Vertical).toString()) + cell / 3);
    for (int column = 0; column < model.columnCount(); ++column)
        painter.drawText(QRectF(topLeft.x() + heading + column * cell, topLeft.y(), cell, cell),
            Qt::AlignCenter, model.headerData(column, Qt::Horizontal).toString());
    qreal shareWidth = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        // One cell lower than the row's index, as the first line holds the column headings.
        const qreal y = topLeft.y() + cell * (row + 1);
        painter.drawText(QRectF(topLeft.x(), y, heading - cell / 6, cell), Qt::AlignRight | Qt::AlignVCenter,
            model.headerData(row, Qt::Vertical).toString());
        int sure = 0;
        int facts = 0;
        for (int column = 0; column < model.columnCount(); ++column) {
            const QModelIndex index = model.index(row, column);
            // Places beyond a row's last number are neither painted nor counted, so a division row
            // is shared out of 9.
            if (!model.holdsFact(index))
                continue;
            const auto state = FactState(model.data(index, FactStateModel::StateRole).toInt());
            ++facts;
            // Adds 1 for a sure fact; a due one doesn't count.
            sure += state == FactState::Sure;
            paintFactCell(painter, QRectF(topLeft.x() + heading + column * cell, y, cell, cell), state,
                model.data(index).toString(), font);
        }
        if (withShares) {
            // The cells were painted with the same painter, so pen and font are set again for the
            // share.
            painter.setPen(Qt::black);
            painter.setFont(font);
            const QRectF share(
                topLeft.x() + heading + model.columnCount() * cell + cell / 4, y, cell * 2, cell);
            painter.drawText(
                share, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("%1/%2").arg(sure).arg(facts));
            // What the share adds to the right of the cells: a quarter cell of space and two cells
            // of text, 2.25 cells. It stays 0 without shares, and the returned width relies on
            // that.
            shareWidth = share.right() - topLeft.x() - heading - model.columnCount() * cell;
        }
    }
    // The extra cell is the line of column headings: 10 rows of 6.5 mm cells take 11 * 6.5 = 71.5
    // mm.
    return QSizeF(heading + model.columnCount() * cell + shareWidth, cell * (model.rowCount() + 1));
}
}

QString masteryRuleSentence()
{
    // The numbers are written out here and must follow the constants in factstate.h:
    // SureOccasions, SureMilliseconds and ReviewDays from its third entry on, the gap after the
    // third counted occasion.
    return QStringLiteral("Eine Aufgabe ist sicher, wenn Ihr Kind sie an drei verschiedenen Tagen mit "
                          "wachsendem Abstand gleich beim ersten Versuch in höchstens 3 Sekunden richtig "
                          "gerechnet hat; jede falsche oder gelöste Antwort setzt sie auf „üben“ zurück, und "
                          "nach 7, 14, 30 … Tagen wird eine sichere Aufgabe wieder „fällig“.");
}

QList<PrintedLegend> paintMapPrintout(QPainter& painter, const QRectF& page, qreal millimetre,
    const MapPrintout& printout, const QFont& font, const std::function<bool()>& newPage)
{
    const QFont title = sized(font, 15, true);
    const QFont heading = sized(font, 11, true);
    const QFont body = sized(font, 10);
    const QFont cellFont = sized(font, 8);
    const qreal cell = CellMillimetres * millimetre;
    const qreal gap = 3 * millimetre;
    // From here on, each way out has to restore the painter.
    painter.save();
    painter.setPen(Qt::black);
    qreal y = page.top();
    y += paragraph(painter, page, y, printout.title, title) + gap;
    y += paragraph(painter, page, y, printout.summary, heading) + gap / 2;
    y += paragraph(painter, page, y, printout.effort, body) + gap;

    // The two grids side by side, each under its name.
    const qreal half = (page.width() - gap) / 2;
    // Both names stand at the same y, so their heights aren't added; the single line height below
    // moves past the two together.
    paragraph(painter, page, y, QStringLiteral("Einmaleins"), heading);
    paragraph(painter, QRectF(page.left() + half + gap, page.top(), half, page.height()), y,
        QStringLiteral("Teilen"), heading);
    y += QFontMetricsF(heading, painter.device()).height();
    // The taller grid decides where the legend begins; a model that is null adds no height.
    qreal grids = 0;
    if (printout.times)
        grids = paintGrid(painter, QPointF(page.left(), y), cell, *printout.times, cellFont, true).height();
    if (printout.divide)
        grids = std::max(grids,
            paintGrid(painter, QPointF(page.left() + half + gap, y), cell, *printout.divide, cellFont, true)
                .height());
    y += grids + gap;

    // The legend: each state's swatch with its mark, and its name.
    QList<PrintedLegend> legend;
    painter.setFont(body);
    const QFontMetricsF metrics(body, painter.device());
    qreal x = page.left();
    for (FactState state : StatesDarkToLight) {
        const QRectF swatch(x, y, cell, cell);
        // Drawn with no number, so that the swatch shows the state alone.
        paintFactCell(painter, swatch, state, QString(), cellFont);
        legend.append(PrintedLegend { state, swatch });
        painter.setPen(Qt::black);
        painter.setFont(body);
        const QString name = factStateText(state);
        painter.drawText(QRectF(swatch.right() + cell / 4, y, metrics.horizontalAdvance(name) + 1, cell),
            Qt::AlignLeft | Qt::AlignVCenter, name);
        // The next swatch starts one cell after the name; the legend runs on in a single line.
        x = swatch.right() + cell / 4 + metrics.horizontalAdvance(name) + cell;
    }
    y += cell + gap / 2;
    y += paragraph(painter, page, y, masteryRuleSentence(), body) + gap;

    // A fixed height, however many periods the chart holds.
    const qreal chartHeight = 55 * millimetre;
    WeekChart::paint(
        painter, QRectF(page.left(), y, page.width(), chartHeight), printout.chart, body, Qt::black);
    y += chartHeight + gap;

    if (printout.otherRows && printout.otherRows->rowCount() > 0) {
        // The heading's line, the column headings and one cell per row: 3 rows need 4 cells, or 26
        // mm, and the heading.
        const qreal needed
            = QFontMetricsF(heading, painter.device()).height() + cell * (printout.otherRows->rowCount() + 1);
        if (y + needed > page.bottom()) {
            // The first page is already drawn at this point; the empty list tells the caller that
            // the rest is missing.
            if (!newPage()) {
                painter.restore();
                return {};
            }
            // The second page is taken to have the same printable area. The legend's swatches keep
            // their first-page coordinates.
            y = page.top();
        }
        y += paragraph(painter, page, y, QStringLiteral("Weitere Reihen"), heading);
        paintGrid(painter, QPointF(page.left(), y), cell, *printout.otherRows, cellFont, true);
    }
    painter.restore();
    return legend;
}
