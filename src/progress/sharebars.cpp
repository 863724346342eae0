// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharebars.h"

#include "factgrid.h"

#include <QPainter>

namespace {
constexpr int BarWidth = 18;
constexpr int BarGap = 8;
constexpr int BarHeight = 40;
constexpr int LabelHeight = 16;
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
        parts
            << QStringLiteral("%1er-Reihe: %2 von %3 sicher").arg(share.Row).arg(share.Sure).arg(share.Facts);
    setToolTip(parts.join(QLatin1Char('\n')));
    updateGeometry();
    update();
}

QSize ShareBars::sizeHint() const
{
    return QSize(int(RowShares.size()) * (BarWidth + BarGap), BarHeight + LabelHeight + 2);
}

void ShareBars::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int left = (width() - sizeHint().width()) / 2 + BarGap / 2;
    for (qsizetype i = 0; i < RowShares.size(); ++i) {
        const RowShare& share = RowShares[i];
        const QRect frame(left + int(i) * (BarWidth + BarGap), 0, BarWidth, BarHeight);
        painter.fillRect(frame, StateColour(FactState::New).lighter(115));
        const int filled = share.Facts > 0 ? BarHeight * share.Sure / share.Facts : 0;
        painter.fillRect(
            QRect(frame.left(), frame.bottom() + 1 - filled, BarWidth, filled), StateColour(FactState::Sure));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(frame.left() - BarGap / 2, BarHeight + 2, BarWidth + BarGap, LabelHeight),
            Qt::AlignCenter, QString::number(share.Row));
    }
}
