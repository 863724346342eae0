// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the status bar's clock gadgets, computed from a moment.
#include <QString>

class QDate;
class QTime;

// "%02d:%02d" with hour (0 ... 23) and minute.
QString timeText(const QTime& time);
// " %02d:%02d:%04d" with day, month and year: a leading blank, then 07:03:1995.
QString dateText(const QDate& date);
// What the mark of answers waiting for the class server says to a reader:
// "3 Antworten warten auf den Klassenserver".
QString answersWaitingText(int count);
