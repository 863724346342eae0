// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock.h"

namespace {
// Supplies the current time: both readers go through currentDateTime(), which calls this function
// when set and the system clock when it is empty.
std::function<QDateTime()> fixedClock;
}

QDateTime currentDateTime()
{
    return fixedClock ? fixedClock() : QDateTime::currentDateTime();
}

qint64 calendarSeconds()
{
    return currentDateTime().toSecsSinceEpoch();
}

void setClockForTesting(std::function<QDateTime()> clock)
{
    fixedClock = std::move(clock);
}
