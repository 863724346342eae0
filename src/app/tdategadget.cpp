// SPDX-License-Identifier: GPL-3.0-or-later
#include "tdategadget.h"

#include "statustexts.h"

#include <QDateTime>

// Supplies ClockGadget with the date text, taking only the date from the moment.
TDateGadget::TDateGadget(QWidget* parent)
    : ClockGadget(100, parent)
{
}

QString TDateGadget::Format(const QDateTime& now) const
{
    return DateText(now.date());
}
