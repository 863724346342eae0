// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Local time for the status bar and the random seeds. Tests fix it with
// setClockForTesting().
#include <QDateTime>
#include <functional>

QDateTime currentDateTime();
// Calendar time in seconds, as used to seed the random source.
qint64 calendarSeconds();
void setClockForTesting(std::function<QDateTime()> clock);
