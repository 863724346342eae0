// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharebars.h"

#include "factgrid.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {
// Horizontal layout shared by barRect, sizeHint and paintEvent: the bar covers x 6 to 61 and its
// count starts at 6 + 56 + 4 = 66. Change these values here only, so that the size hint still fits
// what is painted.
constexpr int Gap = 6;
constexpr int BarLength = 56;
constexpr int BarInset = 6;
constexpr int LabelGap = 4;

QString rowText(const RowShare& share)
{
    return QStringLiteral("%1er-Reihe: %2 von %3 sicher").arg(share.row).arg(share.sure).arg(share.facts);
}
}

ShareBars::ShareBars(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ShareBars::setShares(const QList<RowShare>& shares)
{
    rowShares = shares;
    QStringList parts;
    for (const RowShare& share : shares)
        parts << rowText(share);
    setAccessibleDescription(parts.join(QLatin1Char('\n')));
    // The height in sizeHint depends on the number of shares, so the layout has to ask again;
    // update alone would repaint at the old size.
    updateGeometry();
    update();
}

QString ShareBars::countText(const RowShare& share)
{
    return QStringLiteral("%1/%2").arg(share.sure).arg(share.facts);
}

QRect ShareBars::barRect(int row) const
{
    // The height comes from the share's position in the list, not from its row number. If a row
    // stood twice, both shares would get the bar of the first.
    for (qsizetype line = 0; line < rowShares.size(); ++line)
        if (rowShares[line].row == row)
            return QRect(Gap, FactGrid::HeaderSize + int(line) * FactGrid::CellSize + BarInset, BarLength,
                FactGrid::CellSize - 2 * BarInset);
    return {};
}

QSize ShareBars::sizeHint() const
{
    // Room after the bar for the widest count, "10/10".
    const int label = fontMetrics().horizontalAdvance(QStringLiteral("10/10")) + 2;
    return QSize(Gap + BarLength + LabelGap + label,
        FactGrid::HeaderSize + int(rowShares.size()) * FactGrid::CellSize + 1);
}

void ShareBars::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.85);
    painter.setFont(small);
    painter.setPen(palette().color(QPalette::WindowText));
    // Headed like the grid's columns, in its header band.
    painter.drawText(QRect(Gap, 0, width() - Gap, FactGrid::HeaderSize), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("sicher"));
    for (const RowShare& share : rowShares) {
        const QRect bar = barRect(share.row);
        if (bar.isEmpty())
            continue;
        painter.fillRect(bar, QColor(0xd8, 0xd8, 0xd8));
        // Multiplying before dividing keeps the fraction: 5 of 10 gives 56 * 5 / 10 = 28, while 5
        // / 10 alone would be 0. A row without facts stays an empty bar.
        const int filled = share.facts > 0 ? BarLength * share.sure / share.facts : 0;
        painter.fillRect(QRect(bar.left(), bar.top(), filled, bar.height()), stateColour(FactState::Sure));
        // Taking BarInset off again gives the label the full cell height, so the count is centred
        // on its bar. QRect::right() is the last pixel inside the bar, hence the + 1.
        const QRect label(bar.right() + 1 + LabelGap, bar.top() - BarInset,
            width() - bar.right() - 1 - LabelGap, FactGrid::CellSize);
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, countText(share));
    }
}

const RowShare* ShareBars::shareAt(const QPoint& point) const
{
    // This test must come before the division: just above the first row the difference is negative
    // and would be rounded towards 0, naming the first row.
    if (point.y() < FactGrid::HeaderSize)
        return nullptr;
    const int line = (point.y() - FactGrid::HeaderSize) / FactGrid::CellSize;
    // The pointer leads into rowShares and holds only until the shares are next set.
    return line < rowShares.size() ? &rowShares[line] : nullptr;
}

bool ShareBars::event(QEvent* event)
{
    // The tool tip names the row under the mouse.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const RowShare* share = shareAt(help->pos()))
            QToolTip::showText(help->globalPos(), rowText(*share), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
