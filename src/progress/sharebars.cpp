// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharebars.h"

#include "factgrid.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {
constexpr int Gap = 6;
constexpr int BarLength = 56;
constexpr int BarInset = 6;
constexpr int LabelGap = 4;

QString RowText(const RowShare& share)
{
    return QStringLiteral("%1er-Reihe: %2 von %3 sicher").arg(share.Row).arg(share.Sure).arg(share.Facts);
}
}

ShareBars::ShareBars(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ShareBars::SetShares(const QList<RowShare>& shares)
{
    RowShares = shares;
    QStringList parts;
    for (const RowShare& share : shares)
        parts << RowText(share);
    setAccessibleDescription(parts.join(QLatin1Char('\n')));
    updateGeometry();
    update();
}

QString ShareBars::CountText(const RowShare& share)
{
    return QStringLiteral("%1/%2").arg(share.Sure).arg(share.Facts);
}

QRect ShareBars::BarRect(int row) const
{
    for (const RowShare& share : RowShares)
        if (share.Row == row && row >= 1 && row <= 10)
            return QRect(Gap, FactGrid::HeaderSize + (row - 1) * FactGrid::CellSize + BarInset, BarLength,
                FactGrid::CellSize - 2 * BarInset);
    return {};
}

QSize ShareBars::sizeHint() const
{
    // Room after the bar for the widest count, "10/10".
    const int label = fontMetrics().horizontalAdvance(QStringLiteral("10/10")) + 2;
    return QSize(Gap + BarLength + LabelGap + label, FactGrid::HeaderSize + 10 * FactGrid::CellSize + 1);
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
    for (const RowShare& share : RowShares) {
        const QRect bar = BarRect(share.Row);
        if (bar.isEmpty())
            continue;
        painter.fillRect(bar, StateColour(FactState::New).lighter(115));
        const int filled = share.Facts > 0 ? BarLength * share.Sure / share.Facts : 0;
        painter.fillRect(QRect(bar.left(), bar.top(), filled, bar.height()), StateColour(FactState::Sure));
        const QRect label(bar.right() + 1 + LabelGap, bar.top() - BarInset,
            width() - bar.right() - 1 - LabelGap, FactGrid::CellSize);
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, CountText(share));
    }
}

const RowShare* ShareBars::ShareAt(const QPoint& point) const
{
    if (point.y() < FactGrid::HeaderSize)
        return nullptr;
    const int row = (point.y() - FactGrid::HeaderSize) / FactGrid::CellSize + 1;
    for (const RowShare& share : RowShares)
        if (share.Row == row)
            return &share;
    return nullptr;
}

bool ShareBars::event(QEvent* event)
{
    // The tool tip names the row under the mouse.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const RowShare* share = ShareAt(help->pos()))
            QToolTip::showText(help->globalPos(), RowText(*share), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
