// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record as CSV for a spreadsheet or a script: UTF-8, ";" between fields,
// one answer a line, oldest first, under the header line
// "Kind;Zeit;Rechenart;Reihe;Zahl;Ergebnis;Millisekunden". Times are local
// ("2026-05-11 16:42:13"). A field holding ";", a quote or a line break (a
// child's name may) is quoted, so every line keeps its seven fields.
#include "practicerecord.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The CSV of one child, or of every child when `childId` is empty.
QByteArray progressCsv(const PracticeRecord& record, std::optional<qint64> childId = std::nullopt);

// Writes the CSV to `filePath` whole or not at all (a failed write leaves an
// older file as it was); "-" writes to standard output. On failure `error`
// gets a German sentence for the user.
bool saveProgressCsv(
    const PracticeRecord& record, std::optional<qint64> childId, const QString& filePath, QString& error);
