// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class table as CSV, written as the record's exports are (UTF-8 behind
// a byte-order mark, ";" between fields, CR LF, names quoted by csvField()):
// one child a line under the table's headings
// "Kind;sicher;fällig;üben;zuletzt geübt;Aufgaben diese Woche;Minuten diese Woche",
// the last practice as local time ("2026-05-11 16:42:13"), empty for never.
#include "classrecord.h"

#include <QByteArray>

QByteArray classTableCsv(const ClassRecord& record);
