// SPDX-License-Identifier: GPL-3.0-or-later
#include "progresscsv.h"

#include "facts/facttext.h"

#include <QHash>
#include <chrono>
#include <limits>

namespace {
// Turns practice answers and per-fact summaries into semicolon-separated text and streams it into
// a byte sink. The data comes from a PracticeRecord or from lists the caller holds; both routes
// push their items through a visit callback into the same two line writers. These append fields
// straight to the buffer of a CsvWriter, which hands it on when full, asks the progress callback
// whether to go on and notes a failed write or a stop. Those two flags decide the ExportResult,
// and the saving functions commit or discard their OutputFile by it.
const QByteArray ByteOrderMark("\xEF\xBB\xBF");
const QByteArray LineEnd("\r\n");
// What is collected before it is handed on.
constexpr qsizetype BufferBytes = 64 * 1024;
// How many lines go by between two progress reports.
constexpr qint64 ProgressLines = 4096;

}

QByteArray csvField(QString text)
{
    // NULs go first, so that a "=" hidden behind one is at the front when the formula check looks
    // there.
    text.remove(QChar(u'\0'));
    // A spreadsheet runs a cell beginning with one of these as a formula.
    const bool formula = !text.isEmpty() && QStringView(u"=+-@\t\r").contains(text.front());
    // The apostrophe makes the cell plain text, and such a field is quoted below even without a
    // separator in it: =1+1 becomes "'=1+1" with the double quotes written out.
    if (formula)
        text.prepend(QLatin1Char('\''));
    if (!formula && !text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"'))
        && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text.toUtf8();
    // Inner quotes are doubled before the outer pair is added, otherwise the outer ones would be
    // doubled too.
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return '"' + text.toUtf8() + '"';
}

namespace {

QByteArray resultWord(Outcome result)
{
    // There is no default case, so a compiler can warn when Outcome gains a value; Solved leaves
    // the switch for the last return.
    switch (result) {
    case Outcome::RightFirstTry:
        return QByteArrayLiteral("richtig");
    case Outcome::RightAfterRetry:
        return QByteArrayLiteral("richtig beim zweiten Versuch");
    case Outcome::Solved:
        break;
    }
    return QByteArrayLiteral("Lösung gezeigt");
}

// Appends value in decimal, padded with zeros to at least width digits; a minus sign does not
// count towards the width. With width 2, 7 gives "07" and 123 stays "123".
void appendDigits(QByteArray& text, qint64 value, int width)
{
    // A 64-bit value has at most 20 digits, so 24 is enough as long as width stays at 24 or below.
    char digits[24];
    int count = 0;
    const bool negative = value < 0;
    // Negating the smallest qint64 directly would overflow, so one is added before the negation
    // and again afterwards as unsigned: -5 gives 4, then 5.
    quint64 magnitude = negative ? quint64(-(value + 1)) + 1 : quint64(value);
    // The digits come out lowest first and are read backwards below. The body runs once even for
    // zero, which therefore gives "0" and not an empty field.
    do {
        digits[count++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0 || count < width);
    if (negative)
        text += '-';
    while (count > 0)
        text += digits[--count];
}

// The lines of the export, collected into buffers that are handed on whole.
class CsvWriter {
public:
    // Keeps references to both callbacks, so they must outlive the writer. An empty progress
    // function is allowed and means no reports and no stop.
    CsvWriter(const std::function<bool(QByteArrayView)>& write, const ExportProgress& progress)
        : write(write)
        , progress(progress)
    {
        // The size is checked after a whole line, so the buffer can pass BufferBytes by part of a
        // line; the extra room spares a reallocation for that.
        buffer.reserve(BufferBytes + 1024);
        buffer += ByteOrderMark;
    }

    // Callers append the fields of the current line here, separators included, and then call
    // endLine() once to close it.
    QByteArray& line() { return buffer; }

    // The header line, which no progress report counts.
    void header(const char* names)
    {
        buffer += names;
        buffer += LineEnd;
    }

    // After each line: hands a full buffer on, reports progress. False when
    // the export is to end (a failed write or a stop).
    bool endLine()
    {
        buffer += LineEnd;
        ++lines;
        if (buffer.size() >= BufferBytes && !flush())
            return false;
        // The lines reported here may still sit in the buffer. A false from the callback ends the
        // export as stopped, not failed, which later becomes Cancelled.
        if (progress && lines % ProgressLines == 0 && !progress(lines)) {
            stopped = true;
            return false;
        }
        return true;
    }

    // The last report, then the rest of the buffer: a stop up to here still
    // leaves no file.
    bool finish()
    {
        if (progress && !progress(lines)) {
            stopped = true;
            return false;
        }
        return flush();
    }

    // On failure the bytes stay in the buffer and failed is set; the callers then end the export
    // and do not try again.
    bool flush()
    {
        if (!buffer.isEmpty() && !write(buffer)) {
            failed = true;
            return false;
        }
        buffer.clear();
        return true;
    }

    bool failed = false;
    bool stopped = false;

private:
    const std::function<bool(QByteArrayView)>& write;
    const ExportProgress& progress;
    QByteArray buffer;
    qint64 lines = 0;
};

// An id the record does not list gives an empty list, so an overview for it holds the header
// alone.
QList<Child> childrenOf(const PracticeRecord& record, std::optional<qint64> childId)
{
    QList<Child> children = record.children();
    if (childId)
        children.removeIf([&](const Child& child) { return child.id != *childId; });
    return children;
}

QString unreadable(const PracticeRecord& record)
{
    return QStringLiteral("Der Fortschritt kann nicht vollständig gelesen werden (%1); "
                          "die Datei ist vielleicht beschädigt.")
        .arg(record.lastError());
}

// Answers as they are handed to `take` by `visit`, each with its child's id
// (its name in `names`); `visit` returns false when it could not read to the end.
using AnswerVisit = std::function<bool(const std::function<bool(qint64, const RecordedAnswer&)>& take)>;

// Writes one line per answer that visit hands over. A visit that take ended must still return
// true: false means unreadable data here, and a stop would come back as Failed with an error text.
ExportResult writeAnswerLines(const QHash<qint64, QByteArray>& names, const AnswerVisit& visit,
    const std::function<QString()>& unreadableText, CsvWriter& out, QString& error)
{
    // Lives for the whole export, so that neighbouring answers share one time zone lookup.
    LocalTimeText times;
    out.header("Kind;Zeit;Rechenart;Reihe;Zahl;Ergebnis;Millisekunden");
    const bool read = visit([&](qint64 child, const RecordedAnswer& answer) {
        QByteArray& line = out.line();
        // The name was escaped when the table was filled, so it goes in as it is.
        line += names.value(child);
        line += ';';
        times.appendTime(line, answer.time.toMSecsSinceEpoch());
        line += ';';
        line += operationWord(answer.fact.operation);
        line += ';';
        appendDigits(line, answer.fact.row, 1);
        line += ';';
        appendDigits(line, answer.fact.number, 1);
        line += ';';
        line += resultWord(answer.result);
        line += ';';
        appendDigits(line, answer.milliseconds, 1);
        return out.endLine();
    });
    // A failed write is looked at first, because it also cuts the visit short. The error text
    // stays untouched then, and the caller, who knows the target, fills it in.
    if (out.failed)
        return ExportResult::Failed;
    if (!read) {
        error = unreadableText();
        return ExportResult::Failed;
    }
    // finish() must not run after a stop, since it would hand on the rest of the buffer.
    if (out.stopped || !out.finish())
        return out.failed ? ExportResult::Failed : ExportResult::Cancelled;
    return ExportResult::Written;
}

ExportResult writeAnswers(
    const PracticeRecord& record, std::optional<qint64> childId, CsvWriter& out, QString& error)
{
    // Names are escaped once per child here instead of once per answer; the same table tells which
    // children belong in an export of all.
    QHash<qint64, QByteArray> names;
    for (const Child& child : childrenOf(record, childId))
        names.insert(child.id, csvField(child.name));
    return writeAnswerLines(
        names,
        [&](const auto& take) {
            return record.visitAnswers(childId, [&](qint64 child, const RecordedAnswer& answer) {
                // Of every child, those the record does not offer now (a class's
                // children at home, the home children with a class, those the class
                // no longer lists) are left out, as in the overview.
                if (!childId && !names.contains(child))
                    return true;
                return take(child, answer);
            });
        },
        [&] { return unreadable(record); }, out, error);
}

// The overview's lines: each child's name and fact summaries, as `visit`
// hands them over (false to end).
using SummaryVisit
    = std::function<void(const std::function<bool(const QString& name, const QList<FactSummary>&)>& take)>;

// Writes one line per summary. The visit returns nothing, so ended records that the inner callback
// broke off, be it for a stop or a failed write.
ExportResult writeOverviewLines(const SummaryVisit& visit, CsvWriter& out)
{
    LocalTimeText times;
    out.header("Kind;Aufgabe;Stand;Antworten;Richtig beim ersten Versuch;Zuletzt geübt;Fällig");
    bool ended = false;
    visit([&](const QString& childName, const QList<FactSummary>& summaries) {
        const QByteArray name = csvField(childName);
        for (const FactSummary& summary : summaries) {
            QByteArray& line = out.line();
            line += name;
            line += ';';
            line += factText(summary.fact, FactFormat::Map);
            line += ';';
            line += factStateText(summary.state).toUtf8();
            line += ';';
            appendDigits(line, summary.answerCount, 1);
            line += ';';
            appendDigits(line, summary.rightFirstTryCount, 1);
            line += ';';
            // A missing date leaves the field empty, but its separator is written all the same, so
            // the columns stay aligned.
            if (summary.lastAnswer.isValid())
                times.appendTime(line, summary.lastAnswer.toMSecsSinceEpoch());
            line += ';';
            if (summary.due.isValid())
                line += summary.due.toString(Qt::ISODate).toLatin1();
            if (!out.endLine()) {
                ended = true;
                return false;
            }
        }
        return true;
    });
    if (ended || !out.finish())
        return out.failed ? ExportResult::Failed : ExportResult::Cancelled;
    return ExportResult::Written;
}

ExportResult writeOverview(const PracticeRecord& record, const ExportRequest& request, CsvWriter& out)
{
    return writeOverviewLines(
        [&](const auto& take) {
            for (const Child& child : childrenOf(record, request.childId))
                if (!take(child.name, record.factSummaries(child.id, request.today)))
                    return;
        },
        out);
}
}

LocalTimeText::LocalTimeText(QTimeZone zone)
    : zone(std::move(zone))
{
}

// Shifts a UTC moment by the zone's offset and returns whole seconds. The offset is kept with the
// range it holds for, and only a moment outside that range asks the zone again. The range starts
// out empty (0 to 0), so the first call has to ask.
qint64 LocalTimeText::localSeconds(qint64 msecsSinceEpoch)
{
    if (msecsSinceEpoch < from || msecsSinceEpoch >= until) {
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, Qt::UTC);
        offsetSeconds = zone.offsetFromUtc(at);
        // previousTransition() looks strictly before its argument; the added millisecond makes a
        // transition at this very moment count as the start of the range.
        const QTimeZone::OffsetData before = zone.previousTransition(at.addMSecs(1));
        const QTimeZone::OffsetData after = zone.nextTransition(at);
        // A zone without an earlier or later transition leaves that side open, so one lookup can
        // serve all times.
        from = before.atUtc.isValid() ? before.atUtc.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
        until = after.atUtc.isValid() ? after.atUtc.toMSecsSinceEpoch() : std::numeric_limits<qint64>::max();
        // Whatever the zone says of the very moment, it holds this offset.
        if (from > msecsSinceEpoch)
            from = msecsSinceEpoch;
        if (until <= msecsSinceEpoch)
            until = msecsSinceEpoch + 1;
    }
    // Rounds down for times before 1970 too: -1 ms gives -(1000 / 1000) = -1, where plain division
    // would give 0 and land a second late.
    const qint64 seconds = msecsSinceEpoch >= 0 ? msecsSinceEpoch / 1000 : -((999 - msecsSinceEpoch) / 1000);
    return seconds + offsetSeconds;
}

void LocalTimeText::appendDate(QByteArray& text, qint64 msecsSinceEpoch)
{
    using namespace std::chrono;
    const qint64 seconds = localSeconds(msecsSinceEpoch);
    // The seconds already hold local time and are only treated as UTC for the calendar arithmetic.
    // floor, unlike a cast, keeps times before 1970 on the right day.
    const year_month_day date { sys_days { floor<days>(sys_seconds { std::chrono::seconds { seconds } }) } };
    appendDigits(text, int(date.year()), 4);
    text += '-';
    appendDigits(text, unsigned(date.month()), 2);
    text += '-';
    appendDigits(text, unsigned(date.day()), 2);
}

void LocalTimeText::appendTime(QByteArray& text, qint64 msecsSinceEpoch)
{
    appendDate(text, msecsSinceEpoch);
    const qint64 seconds = localSeconds(msecsSinceEpoch);
    // The remainder of a negative number is negative in C++, so a day is added and taken off
    // again: -1 gives 86399, which is 23:59:59. For 60133 the lines below give 16, 42 and 13.
    const qint64 ofDay = (seconds % 86400 + 86400) % 86400;
    text += ' ';
    appendDigits(text, ofDay / 3600, 2);
    text += ':';
    appendDigits(text, ofDay / 60 % 60, 2);
    text += ':';
    appendDigits(text, ofDay % 60, 2);
}

// Reads the fact summaries for either kind: the overview counts one line per summary, the answers
// add up the answer counts, without visiting single answers.
qint64 exportLineCount(const PracticeRecord& record, const ExportRequest& request)
{
    qint64 lines = 0;
    for (const Child& child : childrenOf(record, request.childId))
        for (const FactSummary& summary : record.factSummaries(child.id, request.today))
            lines += request.kind == ExportKind::Overview ? 1 : summary.answerCount;
    return lines;
}

ExportResult writeExport(const PracticeRecord& record, const ExportRequest& request,
    const std::function<bool(QByteArrayView bytes)>& write, QString& error, const ExportProgress& progress)
{
    CsvWriter out(write, progress);
    return request.kind == ExportKind::Overview ? writeOverview(record, request, out)
                                                : writeAnswers(record, request.childId, out, error);
}

QByteArray exportCsv(const PracticeRecord& record, const ExportRequest& request)
{
    QByteArray csv;
    QString error;
    // This sink takes all bytes and no progress function is passed, so neither a failed write nor
    // a stop can end the export.
    writeExport(
        record, request,
        [&](QByteArrayView bytes) {
            csv += bytes;
            return true;
        },
        error);
    return csv;
}

QByteArray progressCsv(const PracticeRecord& record, std::optional<qint64> childId)
{
    return exportCsv(record, ExportRequest { ExportKind::Answers, childId });
}

QString outputFailureText(const OutputFile& out)
{
    if (out.path() == QLatin1String("-"))
        return QStringLiteral("Die Ausgabe kann nicht geschrieben werden: %1.").arg(out.failure());
    // Both values go into one arg() call, so a path that itself contains "%2" is not filled in by
    // the second value.
    return QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: %2.").arg(out.path(), out.failure());
}

namespace {
// Hands `out` to `writeAll`, then keeps the file or leaves no trace of it.
ExportResult saveInto(OutputFile& out, QString& error,
    const std::function<ExportResult(const std::function<bool(QByteArrayView)>& write)>& writeAll)
{
    // The export streams into out while it is being read; whether the result is kept is settled
    // only afterwards.
    const ExportResult result = writeAll([&](QByteArrayView bytes) { return out.write(bytes); });
    if (result != ExportResult::Written) {
        out.discard();
        // A text already there tells of unreadable data and must not be replaced by one about the
        // file. For this to work error has to come in empty.
        if (result == ExportResult::Failed && error.isEmpty())
            error = outputFailureText(out);
        return result;
    }
    // Committing can fail after all writes went well, so the export counts as written only from
    // here on.
    if (out.commit())
        return ExportResult::Written;
    error = outputFailureText(out);
    return ExportResult::Failed;
}
}

ExportResult saveExport(const PracticeRecord& record, const ExportRequest& request, OutputFile& out,
    QString& error, const ExportProgress& progress)
{
    return saveInto(
        out, error, [&](const auto& write) { return writeExport(record, request, write, error, progress); });
}

ExportResult saveExport(const PracticeRecord& record, const ExportRequest& request, const QString& filePath,
    QString& error, const ExportProgress& progress, OutputFile::Fifo fifo)
{
    OutputFile out;
    if (!out.open(filePath, fifo)) {
        error = outputFailureText(out);
        return ExportResult::Failed;
    }
    return saveExport(record, request, out, error, progress);
}

bool saveProgressCsv(
    const PracticeRecord& record, std::optional<qint64> childId, const QString& filePath, QString& error)
{
    return saveExport(record, ExportRequest { ExportKind::Answers, childId }, filePath, error)
        == ExportResult::Written;
}

// Since no progress function is set, nothing can stop this export, and the result is either
// Written or Failed.
ExportResult writeExport(const QList<ExportedChild>& children, ExportKind kind,
    const std::function<bool(QByteArrayView bytes)>& write, QString& error)
{
    // The writer keeps a reference to it.
    const ExportProgress noProgress;
    CsvWriter out(write, noProgress);
    if (kind == ExportKind::Overview)
        return writeOverviewLines(
            [&](const auto& take) {
                for (const ExportedChild& child : children)
                    if (!take(child.name, child.summaries))
                        return;
            },
            out);
    // These children carry no id, so their position in the list serves as the key; two children of
    // the same name stay apart.
    QHash<qint64, QByteArray> names;
    for (qsizetype i = 0; i < children.size(); ++i)
        names.insert(i, csvField(children[i].name));
    return writeAnswerLines(
        names,
        [&](const auto& take) {
            // Returns true even when take breaks off: the lists are in memory and cannot be
            // unreadable, and the writer's own flag tells of the failed write.
            for (qsizetype i = 0; i < children.size(); ++i)
                for (const RecordedAnswer& answer : children[i].answers)
                    if (!take(i, answer))
                        return true;
            return true;
        },
        [] { return QString(); }, out, error);
}

ExportResult saveExport(
    const QList<ExportedChild>& children, ExportKind kind, const QString& filePath, QString& error)
{
    OutputFile out;
    if (!out.open(filePath, OutputFile::Fifo::NeedReader)) {
        error = outputFailureText(out);
        return ExportResult::Failed;
    }
    return saveInto(out, error, [&](const auto& write) { return writeExport(children, kind, write, error); });
}
