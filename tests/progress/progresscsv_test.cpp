// SPDX-License-Identifier: GPL-3.0-or-later
// The exports as a spreadsheet and a script read them: names that would run
// as formulas, umlauts behind the byte-order mark, the overview's lines,
// local times over the changes of summer time, an export stopped or unable to
// read the record, and a device that cannot take the bytes.
#include "progress/progresscsv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
constexpr auto Times = Operation::Multiplication;
constexpr auto Divide = Operation::Division;
const QDateTime Start(QDate(2026, 5, 11), QTime(16, 42, 13, 400));

RecordedAnswer answer(Operation kind, int row, int number, Outcome result, int ms, const QDateTime& time)
{
    return RecordedAnswer { Fact { kind, row, number }, result, ms, time };
}

class ProgressCsvTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_EQ(record.open(), RecordOpen::Opened);
    }

    // `count` answers of one new child, a second apart.
    qint64 childWithAnswers(const QString& name, int count) { return childWithAnswers(record, name, count); }
    static qint64 childWithAnswers(PracticeRecord& into, const QString& name, int count)
    {
        const qint64 child = *into.addChild(name);
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(into.append(child,
                answer(Times, 1 + i % 10, 1 + i / 10 % 10, Outcome::RightFirstTry, 900, Start.addSecs(i))));
        return child;
    }

    QStringList filesBeside() const
    {
        QStringList names = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        names.removeIf([](const QString& name) { return name.contains(QLatin1String(".sqlite")); });
        return names;
    }

    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }

    QTemporaryDir folder;
    PracticeRecord record { folder.filePath(QStringLiteral("fortschritt.sqlite")) };
};

struct NameCase {
    const char* typed;
    // The cell a spreadsheet shows: text, never a formula.
    const char* shown;
};

// Names come trimmed from the record; a field that starts with a tab or a
// carriage return is neutralised all the same.
TEST(CsvField, QuotesWhatAReaderNeedsAndNeutralisesFormulas)
{
    const std::pair<QString, QByteArray> cases[] = {
        { QStringLiteral("Anna"), "Anna" },
        { QStringLiteral("Zoë"), "Zo\xC3\xAB" },
        { QStringLiteral("a;b"), "\"a;b\"" },
        { QStringLiteral("say \"hi\""), "\"say \"\"hi\"\"\"" },
        { QStringLiteral("two\nlines"), "\"two\nlines\"" },
        { QStringLiteral("=1+1"), "\"'=1+1\"" },
        { QStringLiteral("+1"), "\"'+1\"" },
        { QStringLiteral("-1"), "\"'-1\"" },
        { QStringLiteral("@SUM(A1)"), "\"'@SUM(A1)\"" },
        { QStringLiteral("\tx"), "\"'\tx\"" },
        { QStringLiteral("\rx"), "\"'\rx\"" },
        { QStringLiteral("=\"x\""), "\"'=\"\"x\"\"\"" },
        { QStringLiteral("a-b=c"), "a-b=c" },
        { QStringLiteral("N") + QChar(u'\0') + QStringLiteral("ul"), "Nul" },
        { QString(QChar(u'\0')) + QStringLiteral("=x"), "\"'=x\"" },
        { QString(), "" },
    };
    for (const auto& [text, field] : cases)
        EXPECT_EQ(csvField(text), field) << qPrintable(text);
}

// Read by Python's csv module as a spreadsheet reads a file that starts
// with a byte-order mark: every field's text, line by line.
TEST_F(ProgressCsvTest, NamesReachASpreadsheetAsTextWithTheirUmlauts)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    const NameCase cases[] = {
        { "=HYPERLINK(\"http://example.org\";\"Klick\")", "'=HYPERLINK(\"http://example.org\";\"Klick\")" },
        { "+49 Mia", "'+49 Mia" },
        { "-Ben", "'-Ben" },
        { "@Lena", "'@Lena" },
        { "Mia-Sophie", "Mia-Sophie" },
        { "Zoë; \"Maus\"", "Zoë; \"Maus\"" },
        { "Ann\nKatrin", "Ann\nKatrin" },
        { "Ümit Größe", "Ümit Größe" },
    };
    QStringList typed;
    for (const NameCase& c : cases)
        typed << QString::fromUtf8(c.typed);
    // A NUL typed into a name never reaches the file.
    typed << QStringLiteral("Jö") + QChar(u'\0') + QStringLiteral("rg");
    for (int i = 0; i < typed.size(); ++i) {
        const qint64 child = *record.addChild(typed[i]);
        ASSERT_TRUE(record.append(child, answer(Divide, 7, 8, Outcome::Solved, 1200, Start.addSecs(i))));
    }
    const QString path = folder.filePath(QStringLiteral("export.csv"));
    QString error;
    ASSERT_TRUE(saveProgressCsv(record, std::nullopt, path, error)) << qPrintable(error);

    QProcess reader;
    reader.start(python,
        { QStringLiteral("-c"),
            QStringLiteral("import csv, json, sys\n"
                           "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                           "    print(json.dumps(list(csv.reader(f, delimiter=';'))))\n"),
            path });
    ASSERT_TRUE(reader.waitForFinished(60000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
    ASSERT_EQ(rows.size(), typed.size() + 1);
    EXPECT_EQ(rows[0].toArray().first().toString(), QStringLiteral("Kind"));
    for (int i = 0; i < typed.size(); ++i) {
        const QJsonArray row = rows[i + 1].toArray();
        const QString shown
            = i < int(std::size(cases)) ? QString::fromUtf8(cases[i].shown) : QStringLiteral("Jörg");
        ASSERT_EQ(row.size(), 7) << i;
        EXPECT_EQ(row[0].toString(), shown) << i;
        EXPECT_EQ(row[2].toString(), QStringLiteral("geteilt"));
        EXPECT_EQ(row[5].toString(), QStringLiteral("Lösung gezeigt"));
    }
    // The record keeps each name as it was typed.
    QStringList kept;
    for (const Child& child : record.children())
        kept << child.name;
    EXPECT_EQ(kept, typed);
    EXPECT_TRUE(kept.last().contains(QChar(u'\0')));
}

// Each fact's state and due date as the mastery rule gives them on the day
// asked for: the same history is sure one day and due the next.
TEST_F(ProgressCsvTest, OverviewHasOneLinePerAskedFactOfEachChild)
{
    const qint64 anna = *record.addChild(QStringLiteral("Anna"));
    const qint64 ben = *record.addChild(QStringLiteral("=Ben"));
    // 4 × 3 fluent on three days with growing gaps: sure until 12 May.
    for (const int daysBefore : { 10, 9, 6 })
        record.append(anna, answer(Times, 3, 4, Outcome::RightFirstTry, 800, Start.addDays(-daysBefore)));
    record.append(anna, answer(Times, 7, 8, Outcome::RightFirstTry, 1200, Start));
    record.append(ben, answer(Divide, 8, 7, Outcome::Solved, 9000, Start.addSecs(5)));
    record.append(anna, answer(Times, 7, 8, Outcome::RightAfterRetry, 4000, Start.addSecs(9)));
    const QByteArray header
        = "\xEF\xBB\xBF"
          "Kind;Aufgabe;Stand;Antworten;Richtig beim ersten Versuch;Zuletzt geübt;Fällig\r\n";
    const auto annasLines = [](const char* state) {
        return "Anna;4 × 3;" + QByteArray(state)
            + ";3;3;2026-05-05 16:42:13;2026-05-12\r\n"
              "Anna;8 × 7;üben;2;1;2026-05-11 16:42:22;2026-05-12\r\n";
    };
    const QDate monday(2026, 5, 11);
    EXPECT_EQ(exportCsv(record, ExportRequest { ExportKind::Overview, std::nullopt, monday }),
        header + annasLines("sicher") + "\"'=Ben\";56 : 8;üben;1;0;2026-05-11 16:42:18;2026-05-12\r\n");
    EXPECT_EQ(exportCsv(record, ExportRequest { ExportKind::Overview, anna, monday.addDays(1) }),
        header + annasLines("fällig"));
    EXPECT_EQ(exportLineCount(record, ExportRequest { ExportKind::Overview, std::nullopt }), 3);
    EXPECT_EQ(exportLineCount(record, ExportRequest { ExportKind::Answers, std::nullopt }), 6);
    EXPECT_EQ(exportLineCount(record, ExportRequest { ExportKind::Answers, ben }), 1);
}

// A PC that belongs to a class keeps the class's children beside those set
// up at home: an export of every child is of the children offered, each line
// with its child's name.
TEST_F(ProgressCsvTest, AnExportOfEveryChildHoldsTheChildrenOffered)
{
    const qint64 anna = childWithAnswers(QStringLiteral("Anna"), 2);
    ASSERT_TRUE(record.mirrorClassChildren({ Child { 0, QStringLiteral("Ben"), {}, QUuid::createUuid() } }));
    record.setChildrenFromClass(true);
    const qint64 ben = record.children().first().id;
    ASSERT_TRUE(record.append(ben, answer(Divide, 8, 7, Outcome::Solved, 9000, Start)));
    for (const bool fromClass : { false, true }) {
        record.setChildrenFromClass(fromClass);
        const QList<QByteArray> lines = exportCsv(record, ExportRequest {}).split('\n');
        ASSERT_EQ(lines.size(), exportLineCount(record, ExportRequest {}) + 2) << fromClass;
        for (qsizetype i = 1; i + 1 < lines.size(); ++i)
            EXPECT_TRUE(lines[i].startsWith(fromClass ? "Ben;" : "Anna;")) << lines[i].toStdString();
    }
    EXPECT_EQ(record.answerCount(anna), 2);
}

// Times converted in a row, as the export converts them, each as Qt converts
// it alone: across the changes of summer time, a half-hour change, a zone
// without changes and times before 1970, in order and jumping back.
TEST(LocalTimeText, AgreesWithQtOverTheChangesOfTheOffset)
{
    const QList<QDateTime> moments = {
        QDateTime(QDate(2026, 3, 29), QTime(0, 59, 59), Qt::UTC),
        QDateTime(QDate(2026, 3, 29), QTime(1, 0, 0), Qt::UTC),
        QDateTime(QDate(2026, 3, 29), QTime(1, 0, 1), Qt::UTC),
        QDateTime(QDate(2026, 10, 25), QTime(0, 59, 59, 999), Qt::UTC),
        QDateTime(QDate(2026, 10, 25), QTime(1, 0, 0), Qt::UTC),
        QDateTime(QDate(2026, 3, 8), QTime(6, 59, 59), Qt::UTC),
        QDateTime(QDate(2026, 3, 8), QTime(7, 0, 0), Qt::UTC),
        QDateTime(QDate(2026, 4, 5), QTime(14, 59, 59), Qt::UTC),
        QDateTime(QDate(2026, 4, 5), QTime(15, 0, 0), Qt::UTC),
        QDateTime(QDate(2026, 1, 1), QTime(0, 0, 0), Qt::UTC),
        QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59, 500), Qt::UTC),
        QDateTime(QDate(1950, 6, 1), QTime(12, 0, 0), Qt::UTC),
        QDateTime(QDate(2040, 7, 1), QTime(12, 0, 0), Qt::UTC),
        QDateTime(QDate(2026, 3, 29), QTime(1, 30, 0), Qt::UTC),
    };
    for (const char* zoneName :
        { "Europe/Berlin", "America/New_York", "Australia/Lord_Howe", "Asia/Kolkata", "UTC" }) {
        const QTimeZone zone(zoneName);
        ASSERT_TRUE(zone.isValid()) << zoneName;
        LocalTimeText text(zone);
        for (const QDateTime& moment : moments) {
            QByteArray line;
            text.appendTime(line, moment.toMSecsSinceEpoch());
            EXPECT_EQ(QString::fromLatin1(line),
                moment.toTimeZone(zone).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                << zoneName << " " << qPrintable(moment.toString(Qt::ISODateWithMs));
        }
    }
    // The system's zone by default, as toLocalTime() sees it.
    LocalTimeText local;
    QByteArray line;
    local.appendTime(line, Start.toMSecsSinceEpoch());
    EXPECT_EQ(QString::fromLatin1(line), Start.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// Stopped on the way (the map's "Abbrechen"): a file there before stays as it
// was, a new name gets no file, and nothing is left beside them.
TEST_F(ProgressCsvTest, AStoppedExportLeavesNoFile)
{
    childWithAnswers(QStringLiteral("Anna"), 5000);
    const QString old = folder.filePath(QStringLiteral("old.csv"));
    const QString fresh = folder.filePath(QStringLiteral("fresh.csv"));
    ASSERT_TRUE(replaceFileContents(old, "older export\n"));
    for (const QString& path : { old, fresh }) {
        QList<qint64> reported;
        QString error;
        const auto stopAtOnce = [&](qint64 lines) {
            reported << lines;
            return false;
        };
        EXPECT_EQ(saveExport(record, ExportRequest {}, path, error, stopAtOnce), ExportResult::Cancelled);
        EXPECT_EQ(reported.size(), 1);
        EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
    }
    EXPECT_EQ(contents(old), "older export\n");
    EXPECT_FALSE(QFile::exists(fresh));
    EXPECT_EQ(filesBeside(), QStringList { QStringLiteral("old.csv") });

    // Stopped at the very end: still no file.
    QString error;
    int reports = 0;
    EXPECT_EQ(saveExport(record, ExportRequest {}, fresh, error, [&](qint64) { return ++reports < 2; }),
        ExportResult::Cancelled);
    EXPECT_FALSE(QFile::exists(fresh));

    // Let through, it reports its way to the end and writes every line.
    QList<qint64> reported;
    EXPECT_EQ(saveExport(record, ExportRequest {}, fresh, error,
                  [&](qint64 lines) {
                      reported << lines;
                      return true;
                  }),
        ExportResult::Written);
    EXPECT_EQ(reported, QList<qint64>({ 4096, 5000 }));
    EXPECT_EQ(contents(fresh).count('\n'), 5001);
}

// Pages of the record zeroed under a running reader: the export fails with a
// German message instead of writing part of the answers as if they were all.
TEST_F(ProgressCsvTest, AnExportThatCannotReadEveryAnswerFails)
{
    const QString recordPath = folder.filePath(QStringLiteral("damaged.sqlite"));
    {
        PracticeRecord writer(recordPath);
        ASSERT_EQ(writer.open(), RecordOpen::Opened);
        childWithAnswers(writer, QStringLiteral("Anna"), 3000);
    }
    PracticeRecord reader(recordPath);
    ASSERT_EQ(reader.open(), RecordOpen::Opened);
    {
        QFile file(recordPath);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const qint64 pages = file.size() / 4096;
        ASSERT_GT(pages, 30);
        file.seek(pages / 3 * 4096);
        file.write(QByteArray((pages / 3) * 4096, '\0'));
    }
    // Another program's write makes the reader read the pages anew.
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(recordPath);
        ASSERT_TRUE(other.open());
        QSqlQuery(other).exec(QStringLiteral("PRAGMA user_version = 7"));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    const QString path = folder.filePath(QStringLiteral("export.csv"));
    QString error;
    EXPECT_EQ(saveExport(reader, ExportRequest {}, path, error), ExportResult::Failed);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Der Fortschritt kann nicht vollständig gelesen werden")))
        << qPrintable(error);
    EXPECT_FALSE(QFile::exists(path));
}

// Into a device that takes nothing: a message naming the file and its
// reason, and the node stays what it was.
TEST_F(ProgressCsvTest, AFullDeviceIsToldAndKept)
{
    const QString full = folder.filePath(QStringLiteral("full"));
    struct stat system;
    if (::stat("/dev/full", &system) != 0
        || ::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0600, system.st_rdev) != 0)
        GTEST_SKIP() << "making a device node needs root";
    childWithAnswers(QStringLiteral("Anna"), 3);
    QString error;
    EXPECT_EQ(saveExport(record, ExportRequest {}, full, error), ExportResult::Failed);
    EXPECT_EQ(error,
        QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: kein Platz mehr frei.").arg(full));
    struct stat after;
    ASSERT_EQ(::stat(QFile::encodeName(full).constData(), &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
}
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
