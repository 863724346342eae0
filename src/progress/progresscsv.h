// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record as CSV for a spreadsheet or a script, in two exports:
//  - the answers, one a line, oldest first, under the header
//    "Kind;Zeit;Rechenart;Reihe;Zahl;Ergebnis;Millisekunden";
//  - the overview, one fact a line, each child's facts in fact order, under
//    "Kind;Aufgabe;Stand;Antworten;Richtig beim ersten Versuch;Zuletzt geübt;Fällig".
// UTF-8 behind a byte-order mark (so a spreadsheet opened by a double click
// reads the umlauts), ";" between fields, CR LF after every line. Times are
// local ("2026-05-11 16:42:13"). A field holding ";", a quote or a line break
// (a child's name may) is quoted, so every line keeps its fields; a name a
// spreadsheet would run as a formula (starting with "=", "+", "-", "@", a tab
// or a carriage return) is quoted with an apostrophe in front, and a NUL is
// left out. The record keeps every name as it was typed.
//
// The answers are written as they are read, a buffer at a time, so an export
// of any size needs the same little memory and can be stopped on the way.
#include "practicerecord.h"

#include "platform/filewrite.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QTimeZone>
#include <functional>
#include <optional>

enum class ExportKind {
    Answers, // every answer
    Overview // one line per fact a child was asked
};

enum class ExportResult { Written, Cancelled, Failed };

struct ExportRequest {
    ExportKind kind = ExportKind::Answers;
    // One child's lines, or every child's when empty.
    std::optional<qint64> childId;
    // The overview gives each fact's state and due date on this day.
    QDate today = QDate::currentDate();
};

// Told now and then how many lines are written; false stops the export.
using ExportProgress = std::function<bool(qint64 linesWritten)>;

// How many lines (besides the header) the export will write, for a
// progress bar.
qint64 exportLineCount(const PracticeRecord& record, const ExportRequest& request);

// Hands the export to `write` a buffer at a time. Failed when `write` fails
// (`error` is left for the caller to say where) or when the record cannot be
// read to the end (`error` says so, in German).
ExportResult writeExport(const PracticeRecord& record, const ExportRequest& request,
    const std::function<bool(QByteArrayView bytes)>& write, QString& error,
    const ExportProgress& progress = {});

// The whole export as bytes.
QByteArray exportCsv(const PracticeRecord& record, const ExportRequest& request);
// The answers of one child, or of every child when `childId` is empty.
QByteArray progressCsv(const PracticeRecord& record, std::optional<qint64> childId = std::nullopt);

// Writes the export to `filePath`: a regular file whole or not at all (a
// failed or stopped export leaves an older file as it was and no new one); a
// FIFO or a character device straight into it, never replacing it; "-" to
// standard output. On failure `error` gets a German sentence for the user.
ExportResult saveExport(const PracticeRecord& record, const ExportRequest& request, const QString& filePath,
    QString& error, const ExportProgress& progress = {},
    OutputFile::Fifo fifo = OutputFile::Fifo::WaitForReader);
// The same into `out`, opened by the caller (the command line opens it before
// anything else can take the number of a closed standard output).
ExportResult saveExport(const PracticeRecord& record, const ExportRequest& request, OutputFile& out,
    QString& error, const ExportProgress& progress = {});
// Why `out` failed, as a German sentence naming the file.
QString outputFailureText(const OutputFile& out);
// The answers to `filePath`, as saveExport(); true when written.
bool saveProgressCsv(
    const PracticeRecord& record, std::optional<qint64> childId, const QString& filePath, QString& error);

// A child's part of an export from answers held elsewhere (a class's, read
// from its server): every answer, oldest first, and one summary per fact.
struct ExportedChild {
    QString name;
    QList<RecordedAnswer> answers;
    QList<FactSummary> summaries;
};

// The same exports of those children, one after the other.
ExportResult writeExport(const QList<ExportedChild>& children, ExportKind kind,
    const std::function<bool(QByteArrayView bytes)>& write, QString& error);
// Writes them to `filePath` as saveExport() does (a FIFO needs a reader).
ExportResult saveExport(
    const QList<ExportedChild>& children, ExportKind kind, const QString& filePath, QString& error);

// One field as UTF-8, quoted and neutralised as the header comment says.
QByteArray csvField(QString text);

// UTC times as local text, many in a row: the zone is asked once per
// offset change, not once per time.
class LocalTimeText {
public:
    explicit LocalTimeText(QTimeZone zone = QTimeZone::systemTimeZone());
    // "2026-05-11 16:42:13" appended to `text`.
    void appendTime(QByteArray& text, qint64 msecsSinceEpoch);

private:
    // "2026-05-11", the local date.
    void appendDate(QByteArray& text, qint64 msecsSinceEpoch);
    // Seconds since the epoch in local time.
    qint64 localSeconds(qint64 msecsSinceEpoch);

    QTimeZone zone;
    // The offset holds from `from` (inclusive) to `until` (exclusive).
    qint64 from = 0;
    qint64 until = 0;
    int offsetSeconds = 0;
};
