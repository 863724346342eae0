// SPDX-License-Identifier: GPL-3.0-or-later
#include "clockgadget.h"

#include "platform/clock.h"
#include "statustexts.h"

#include <QDateTime>
#include <QPainter>
#include <QStyle>
#include <QTimer>

namespace {
constexpr int RefreshMilliseconds = 10000;
// The width of a window border, in pixels.
constexpr int BorderWidth = 1;
}

ClockGadget::ClockGadget(Shows shows, QWidget* parent)
    : QFrame(parent)
    , shows(shows)
    , timer(new QTimer(this))
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The width in window-border widths, whatever the text.
    setFixedWidth((shows == Shows::Time ? 60 : 100) * BorderWidth);
    setMinimumHeight(style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2);
    // Screen readers find the gadget by its name and read the moment it
    // shows in its description, refreshed along with the painting.
    setAccessibleName(shows == Shows::Time ? QStringLiteral("Uhrzeit") : QStringLiteral("Datum"));
    const auto refresh = [this] {
        setAccessibleDescription(text().trimmed());
        update();
    };
    connect(timer, &QTimer::timeout, this, refresh);
    refresh();
    timer->start(RefreshMilliseconds);
}

QString ClockGadget::text() const
{
    const QDateTime now = currentDateTime();
    return shows == Shows::Time ? timeText(now.time()) : dateText(now.date());
}

bool ClockGadget::timerRunning() const
{
    return timer->isActive();
}

void ClockGadget::stopTimer()
{
    timer->stop();
}

void ClockGadget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setFont(font());
    painter.drawText(contentsRect(), Qt::AlignCenter, text());
}
