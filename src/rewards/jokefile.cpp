// SPDX-License-Identifier: GPL-3.0-or-later
#include "rewards/jokefile.h"

#include "platform/codepage.h"
#include "platform/filewrite.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <limits>

namespace {

// A joke is read into one buffer whose size must stay below 64 KB.
constexpr qint64 JokeBufferLimit = 64 * 1024;

} // namespace

QByteArray encodeJokeFile(const QStringList& lines)
{
    // The zero fill does three jobs: it supplies the header's fourth byte, ends each text inside
    // its record, and leaves records without a line empty. The size is 4 + 9 * 50 = 454 bytes.
    QByteArray bytes(JokeHeaderSize + JokeLineCount * JokeRecordSize, '\0');
    bytes.replace(0, 3, "RLS");
    for (int k = 0; k < JokeLineCount && k < lines.size(); ++k) {
        // Code page 850 has one byte per character, so the cut at 34
        // characters keeps at least the record's last 16 bytes zero.
        const QByteArray text = encodeText(lines[k].left(JokeLineLength), CodePage::Ibm850);
        const qsizetype length = qMin<qsizetype>(text.size(), JokeLineLength);
        // Line k = 2 starts at 4 + 2 * 50 = 104. As many bytes are replaced as are written, so the
        // buffer keeps its size and later records stay at their offsets.
        bytes.replace(JokeHeaderSize + k * JokeRecordSize, length, text.constData(), length);
    }
    return bytes;
}

QString jokeFileName(int number)
{
    return QStringLiteral("witz%1.dat").arg(number);
}

bool moveJokeAside(int number)
{
    // At most five digits are captured, so toInt() cannot overflow; names with a leading zero do
    // not count.
    static const QRegularExpression JokeName(QStringLiteral("^witz([1-9][0-9]{0,4})\\.dat$"));
    int highest = 0;
    // Directories, hidden and system entries are listed too, because they occupy a name just as a
    // plain file does.
    const QStringList names = QDir::current().entryList(
        { QStringLiteral("witz*.dat") }, QDir::AllEntries | QDir::System | QDir::Hidden);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = JokeName.match(name);
        if (match.hasMatch())
            highest = std::max(highest, match.captured(1).toInt());
    }
    // Starting above both values keeps the target different from the source: with number 3 and
    // highest 7, the first try is witz8.dat. Once highest reaches 32767 no candidate is left and
    // the result is false.
    for (int free = std::max(highest, number) + 1; free <= std::numeric_limits<qint16>::max(); ++free) {
        switch (moveToNewName(jokeFileName(number), jokeFileName(free))) {
        case NewFileResult::Written:
            return true;
        case NewFileResult::AlreadyExists:
            // This continues the for loop, so a name taken since the listing only costs one
            // number.
            continue;
        case NewFileResult::Failed:
            return false;
        }
    }
    return false;
}

bool writeJokeFile(const QString& fileName, const QStringList& lines)
{
    return replaceFileContents(fileName, encodeJokeFile(lines));
}

NewFileResult writeNewJokeFile(const QString& fileName, const QStringList& lines)
{
    return createNewFile(fileName, encodeJokeFile(lines));
}

JokeReadResult readJokeFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return { JokeReadStatus::CannotOpen, {} };
    const qint64 size = file.size();
    // A file of exactly 4 bytes passes and gives an empty list with status Read.
    if (size < JokeHeaderSize || size >= JokeBufferLimit || !file.seek(JokeHeaderSize))
        return { JokeReadStatus::Unreadable, {} };
    const QByteArray body = file.read(size - JokeHeaderSize);
    if (body.size() != size - JokeHeaderSize)
        return { JokeReadStatus::Unreadable, {} };

    QStringList lines;
    // A trailing partial record is dropped: a body of 120 bytes gives two lines.
    for (qsizetype start = 0; start + JokeRecordSize <= body.size(); start += JokeRecordSize) {
        QByteArray record = body.mid(start, JokeRecordSize);
        // Bytes after the first zero are ignored; without a zero all 50 bytes are text.
        const qsizetype end = record.indexOf('\0');
        if (end >= 0)
            record.truncate(end);
        lines.append(decodeText(record, CodePage::Ibm850));
    }
    return { JokeReadStatus::Read, lines };
}
