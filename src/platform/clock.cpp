// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock.h"

namespace {
std::function<QDateTime()> fixedClock;
}

QDateTime CurrentDateTime() { return fixedClock ? fixedClock() : QDateTime::currentDateTime(); }

qint64 CalendarSeconds() { return CurrentDateTime().toSecsSinceEpoch(); }

void SetClockForTesting(std::function<QDateTime()> clock) { fixedClock = std::move(clock); }
