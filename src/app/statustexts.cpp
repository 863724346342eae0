// SPDX-License-Identifier: GPL-3.0-or-later
#include "statustexts.h"

#include <QDate>
#include <QTime>

// Builds the status bar's German texts from plain values; times are padded to two digits, so 7:05
// gives "07:05".
QString timeText(const QTime& time)
{
    return QString::asprintf("%02d:%02d", time.hour(), time.minute());
}

QString dateText(const QDate& date)
{
    return QString::asprintf(" %02d:%02d:%04d", date.day(), date.month(), date.year());
}

// Only exactly 1 takes the singular; 0 reads "0 Antworten warten".
QString answersWaitingText(int count)
{
    return count == 1 ? QStringLiteral("1 Antwort wartet auf den Klassenserver")
                      : QStringLiteral("%1 Antworten warten auf den Klassenserver").arg(count);
}
