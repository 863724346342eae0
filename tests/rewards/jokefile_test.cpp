// SPDX-License-Identifier: GPL-3.0-or-later
#include "rewards/jokefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks the joke file format in both directions: encoding lines to bytes, writing them to disk
// and reading them back. A file is a 4-byte header followed by 50-byte records, each holding one
// line padded with zeros, and the encoder writes nine records however few lines it gets. The
// helpers cut record k out of the encoded bytes and build the padded record to compare it with.
// The reader is more lenient than the writer, which the table of hand-made files spells out.
QByteArray record(const QByteArray& file, int k)
{
    return file.mid(JokeHeaderSize + k * JokeRecordSize, JokeRecordSize);
}

// Returns the path, so it has to use EXPECT: the ASSERT macros work only in functions returning
// void. The QFile closes on return, which flushes the bytes before the caller reads them, and
// Truncate lets a caller reuse one name.
QString writeBytes(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
}

QByteArray padded(const QByteArray& text)
{
    // The text must not be longer than a record, or nothing is left to pad. "Was ist gelb" has 12
    // bytes and gets 38 zeros.
    return text + QByteArray(JokeRecordSize - text.size(), '\0');
}

} // namespace

TEST(JokeFile, ThreeLinesMakeHeaderThreeRecordsAndSixEmptyOnes)
{
    const QByteArray file = encodeJokeFile({ "Was ist gelb", "und kann nicht", "schwimmen?" });
    // 4 + 9 * 50 = 454, the same size for any number of lines.
    ASSERT_EQ(file.size(), 454);
    // The explicit length keeps the zero byte; without it the array would end after "RLS".
    EXPECT_EQ(file.left(4), QByteArray("RLS\0", 4));
    EXPECT_EQ(record(file, 0), padded("Was ist gelb"));
    EXPECT_EQ(record(file, 1), padded("und kann nicht"));
    EXPECT_EQ(record(file, 2), padded("schwimmen?"));
    for (int k = 3; k < 9; ++k)
        EXPECT_EQ(record(file, k), QByteArray(JokeRecordSize, '\0')) << "record " << k;
}

TEST(JokeFile, LinesAreCutTo34CharactersAndNineLines)
{
    const QString full34 = QString(34, QLatin1Char('x'));
    // The second line has 36 characters and loses its last two, so both records come out the same.
    const QByteArray file = encodeJokeFile({ full34, full34 + "yz" });
    EXPECT_EQ(record(file, 0), padded(QByteArray(34, 'x')));
    EXPECT_EQ(record(file, 1), padded(QByteArray(34, 'x')));
    EXPECT_EQ(file.at(JokeHeaderSize + 34), '\0');

    QStringList twelve;
    for (int i = 1; i <= 12; ++i)
        twelve << QString("Zeile %1").arg(i);
    const QByteArray nine = encodeJokeFile(twelve);
    ASSERT_EQ(nine.size(), 454);
    // Record 8 is the ninth line; lines ten to twelve are dropped without making the file longer.
    EXPECT_EQ(record(nine, 8), padded("Zeile 9"));
}

TEST(JokeFile, UmlautsAreStoredInCodePage850AndComeBack)
{
    const QString line = QString::fromUtf8("ÄÖÜäöüß");
    const QByteArray file = encodeJokeFile({ line, QString::fromUtf8("Preis: 5 €") });
    // One byte per character, seven in all, where UTF-8 would need fourteen.
    EXPECT_EQ(record(file, 0), padded("\x8E\x99\x9A\x84\x94\x81\xE1"));
    // Code page 850 has no euro sign: it becomes '?', never a control byte.
    EXPECT_EQ(record(file, 1), padded("Preis: 5 ?"));

    QTemporaryDir dir;
    const QString path = dir.filePath("witz1.dat");
    ASSERT_TRUE(writeJokeFile(path, { line, "", "Ende" }));
    const JokeReadResult read = readJokeFile(path);
    ASSERT_EQ(read.status, JokeReadStatus::Read);
    // The reader returns a line for each of the nine records, so the empty second line keeps its
    // place and six empty ones follow "Ende".
    EXPECT_EQ(read.lines, QStringList({ line, "", "Ende", "", "", "", "", "", "" }));
}

TEST(JokeFile, WritingReplacesAnExistingFileAndReportsFailure)
{
    QTemporaryDir dir;
    // The old content is longer than the 454 new bytes, so any tail left behind would show in the
    // comparison.
    const QString path = writeBytes(dir, "witz21.dat", QByteArray(1000, 'a'));
    ASSERT_TRUE(writeJokeFile(path, { "Neu" }));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), encodeJokeFile({ "Neu" }));

    EXPECT_FALSE(writeJokeFile(dir.filePath("fehlt/witz1.dat"), { "Neu" }));
}

TEST(JokeFile, ReadingTakesWholeRecordsAfterTheHeader)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        JokeReadStatus status;
        QStringList lines;
    };
    const QByteArray header("RLS\0", 4);
    const QByteArray ab = padded("Zeile A") + padded("Zeile B");
    // The size limit is exact. Header plus 65532 bytes is 65536 and is refused; one byte less is
    // read, and (65535 - 4) / 50 gives 1310 whole records with 31 bytes ignored. That case also
    // shows that reading does not stop at nine lines. A record without a zero yields all 50
    // characters and does not run on into the next.
    const Case cases[] = {
        { "five records", header + ab + padded("C") + padded("") + padded("E"), JokeReadStatus::Read,
            { "Zeile A", "Zeile B", "C", "", "E" } },
        { "two records", header + ab, JokeReadStatus::Read, { "Zeile A", "Zeile B" } },
        { "partial record ignored", header + ab + "Rest", JokeReadStatus::Read, { "Zeile A", "Zeile B" } },
        { "header is not checked", QByteArray("XYZW") + padded("ok"), JokeReadStatus::Read, { "ok" } },
        { "header only", header, JokeReadStatus::Read, {} },
        { "record without zero", header + QByteArray(50, 'w') + padded("x"), JokeReadStatus::Read,
            { QString(50, QLatin1Char('w')), "x" } },
        { "three bytes", "RLS", JokeReadStatus::Unreadable, {} },
        { "empty", QByteArray(), JokeReadStatus::Unreadable, {} },
        { "64 KB", header + QByteArray(64 * 1024 - 4, 'x'), JokeReadStatus::Unreadable, {} },
        { "just below 64 KB", header + QByteArray(64 * 1024 - 5, '\0'), JokeReadStatus::Read,
            QStringList(1310, QString()) },
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const JokeReadResult read = readJokeFile(writeBytes(dir, "witz.dat", c.bytes));
        EXPECT_EQ(read.status, c.status) << c.name;
        EXPECT_EQ(read.lines, c.lines) << c.name;
    }
}

TEST(JokeFile, MissingFileCannotBeOpened)
{
    QTemporaryDir dir;
    // A file that cannot be opened has its own status, apart from Unreadable for one that opens
    // but has an unusable size.
    EXPECT_EQ(readJokeFile(dir.filePath("witz7.dat")).status, JokeReadStatus::CannotOpen);
}
