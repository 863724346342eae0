// SPDX-License-Identifier: GPL-3.0-or-later
#include "ttimegadget.h"

#include "statustexts.h"

#include <QDateTime>

// Supplies ClockGadget with the time text, taking only the time from the moment.
TTimeGadget::TTimeGadget(QWidget* parent)
    : ClockGadget(60, parent)
{
}

QString TTimeGadget::Format(const QDateTime& now) const
{
    return TimeText(now.time());
}
