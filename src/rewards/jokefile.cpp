#include "rewards/jokefile.h"

#include "platform/codepage.h"
#include "platform/filewrite.h"

#include <QFile>

namespace {

// A joke is read into one buffer whose size must stay below 64 KB.
constexpr qint64 JokeBufferLimit = 64 * 1024;

} // namespace

QByteArray EncodeJokeFile(const QStringList& lines)
{
    QByteArray bytes(JokeHeaderSize + JokeLineCount * JokeRecordSize, '\0');
    bytes.replace(0, 3, "RLS");
    for (int k = 0; k < JokeLineCount && k < lines.size(); ++k) {
        // Code page 850 has one byte per character, so the cut at 34
        // characters keeps at least the record's last 16 bytes zero.
        const QByteArray text = EncodeText(lines[k].left(JokeLineLength), CodePage::Ibm850);
        const qsizetype length = qMin<qsizetype>(text.size(), JokeLineLength);
        bytes.replace(JokeHeaderSize + k * JokeRecordSize, length, text.constData(), length);
    }
    return bytes;
}

bool WriteJokeFile(const QString& fileName, const QStringList& lines)
{
    return ReplaceFileContents(fileName, EncodeJokeFile(lines));
}

NewFileResult WriteNewJokeFile(const QString& fileName, const QStringList& lines)
{
    return CreateNewFile(fileName, EncodeJokeFile(lines));
}

JokeReadResult ReadJokeFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return { JokeReadStatus::CannotOpen, {} };
    const qint64 size = file.size();
    if (size < JokeHeaderSize || size >= JokeBufferLimit || !file.seek(JokeHeaderSize))
        return { JokeReadStatus::Unreadable, {} };
    const QByteArray body = file.read(size - JokeHeaderSize);
    if (body.size() != size - JokeHeaderSize)
        return { JokeReadStatus::Unreadable, {} };

    QStringList lines;
    for (qsizetype start = 0; start + JokeRecordSize <= body.size(); start += JokeRecordSize) {
        QByteArray record = body.mid(start, JokeRecordSize);
        const qsizetype end = record.indexOf('\0');
        if (end >= 0)
            record.truncate(end);
        lines.append(DecodeText(record, CodePage::Ibm850));
    }
    return { JokeReadStatus::Read, lines };
}
