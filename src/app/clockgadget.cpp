// SPDX-License-Identifier: GPL-3.0-or-later
#include "clockgadget.h"

#include "platform/clock.h"

#include <QPainter>
#include <QStyle>
#include <QTimer>

namespace {
constexpr int RefreshMilliseconds = 10000;
// The width of a window border, in pixels.
constexpr int BorderWidth = 1;
}

ClockGadget::ClockGadget(int borderWidths, QWidget* parent)
    : QFrame(parent)
    , timer(new QTimer(this))
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setFixedWidth(borderWidths * BorderWidth);
    setMinimumHeight(style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2);
    connect(timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    timer->start(RefreshMilliseconds);
}

QString ClockGadget::Text() const
{
    return Format(CurrentDateTime());
}

bool ClockGadget::TimerRunning() const
{
    return timer->isActive();
}

void ClockGadget::StopTimer()
{
    timer->stop();
}

void ClockGadget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setFont(font());
    painter.drawText(contentsRect(), Qt::AlignCenter, Text());
}
