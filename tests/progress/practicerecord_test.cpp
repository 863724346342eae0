// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/practicerecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
RecordedAnswer Answer(Arithmetic kind, int row, int number, AnswerResult result, int ms, QDateTime time = {})
{
    return RecordedAnswer { FactKey { kind, row, number }, result, ms, time };
}

class PracticeRecordTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString FilePath() const { return folder.filePath(QStringLiteral("zumo/fortschritt.sqlite")); }

    QTemporaryDir folder;
};

TEST_F(PracticeRecordTest, DefaultPathIsInTheUsersDataFolder)
{
    qputenv("XDG_DATA_HOME", folder.path().toUtf8());
    EXPECT_EQ(PracticeRecord::DefaultPath(), folder.path() + QStringLiteral("/zumo/fortschritt.sqlite"));
}

TEST_F(PracticeRecordTest, ChildrenAreAddedRenamedAndRemovedWithTheirAnswers)
{
    PracticeRecord record(FilePath());
    ASSERT_EQ(record.Open(), RecordOpen::Opened);
    const auto anna = record.AddChild(QStringLiteral("Anna"));
    const auto zoe = record.AddChild(QStringLiteral("Zoë 👧 Łucja"));
    ASSERT_TRUE(anna && zoe);
    EXPECT_FALSE(record.AddChild(QStringLiteral("Anna")));
    EXPECT_FALSE(record.AddChild(QStringLiteral("   ")));
    EXPECT_TRUE(record.AddChild(QStringLiteral("anna")));
    EXPECT_FALSE(record.RenameChild(*anna, QStringLiteral("anna")));
    EXPECT_TRUE(record.RenameChild(*anna, QStringLiteral("Anna-Lena")));

    ASSERT_TRUE(
        record.Append(*zoe, Answer(Arithmetic::Multiplication, 7, 3, AnswerResult::RightFirstTry, 900)));
    ASSERT_TRUE(record.Append(*anna, Answer(Arithmetic::Division, 4, 2, AnswerResult::Solved, 4000)));
    const QList<Child> children = record.Children();
    ASSERT_EQ(children.size(), 3);
    EXPECT_EQ(children[0].Name, QStringLiteral("Anna-Lena"));
    EXPECT_EQ(children[1].Name, QStringLiteral("Zoë 👧 Łucja"));
    EXPECT_TRUE(children[1].LastPractised.isValid());
    EXPECT_FALSE(children[2].LastPractised.isValid());

    EXPECT_TRUE(record.RemoveChild(*zoe));
    EXPECT_FALSE(record.RemoveChild(*zoe));
    EXPECT_EQ(record.Children().size(), 2);
    EXPECT_TRUE(record.Answers(*zoe).isEmpty());
    EXPECT_TRUE(record.FactSummaries(*zoe).isEmpty());
    EXPECT_EQ(record.Answers(*anna).size(), 1);
    EXPECT_EQ(record.FactSummaries(*anna).size(), 1);
}

TEST_F(PracticeRecordTest, CurrentChildIsKeptInTheRecord)
{
    qint64 ben = 0;
    {
        PracticeRecord record(FilePath());
        ASSERT_EQ(record.Open(), RecordOpen::Opened);
        EXPECT_FALSE(record.CurrentChild());
        record.AddChild(QStringLiteral("Anna"));
        ben = *record.AddChild(QStringLiteral("Ben"));
        EXPECT_FALSE(record.SetCurrentChild(ben + 100));
        EXPECT_TRUE(record.SetCurrentChild(ben));
    }
    PracticeRecord again(FilePath());
    ASSERT_EQ(again.Open(), RecordOpen::Opened);
    EXPECT_EQ(again.CurrentChild(), ben);
    // A removed child is nobody's current child any more.
    again.RemoveChild(ben);
    EXPECT_FALSE(again.CurrentChild());
    EXPECT_EQ(again.CurrentOrDefaultChild(), again.Children().first().Id);
}

TEST_F(PracticeRecordTest, WithNoChildTheDefaultChildIsMadeOnce)
{
    PracticeRecord record(FilePath());
    ASSERT_EQ(record.Open(), RecordOpen::Opened);
    const auto first = record.CurrentOrDefaultChild();
    const auto second = record.CurrentOrDefaultChild();
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    ASSERT_EQ(record.Children().size(), 1);
    EXPECT_EQ(record.Children().first().Name, QStringLiteral("Kind"));
    EXPECT_EQ(record.CurrentChild(), first);
}

TEST_F(PracticeRecordTest, AnswersComeBackOldestFirstWithTheirValues)
{
    PracticeRecord record(FilePath());
    ASSERT_EQ(record.Open(), RecordOpen::Opened);
    const qint64 child = *record.AddChild(QStringLiteral("Anna"));
    const QDateTime time = QDateTime(QDate(2026, 5, 11), QTime(16, 42, 13, 250));
    record.Append(child, Answer(Arithmetic::Multiplication, 7, 8, AnswerResult::RightAfterRetry, 4321, time));
    record.Append(child, Answer(Arithmetic::Division, 1000, 9, AnswerResult::Solved, 12, time.addSecs(5)));
    const QList<RecordedAnswer> answers = record.Answers(child);
    ASSERT_EQ(answers.size(), 2);
    EXPECT_EQ(answers[0].Fact, (FactKey { Arithmetic::Multiplication, 7, 8 }));
    EXPECT_EQ(answers[0].Result, AnswerResult::RightAfterRetry);
    EXPECT_EQ(answers[0].Milliseconds, 4321);
    EXPECT_EQ(answers[0].Time, time);
    EXPECT_EQ(answers[1].Fact, (FactKey { Arithmetic::Division, 1000, 9 }));
    EXPECT_EQ(answers[1].Result, AnswerResult::Solved);
}

TEST_F(PracticeRecordTest, HistoryHoldsOnlyThatFactOfThatChild)
{
    PracticeRecord record(FilePath());
    ASSERT_EQ(record.Open(), RecordOpen::Opened);
    const qint64 anna = *record.AddChild(QStringLiteral("Anna"));
    const qint64 ben = *record.AddChild(QStringLiteral("Ben"));
    const FactKey fact { Arithmetic::Multiplication, 7, 8 };
    record.Append(anna, Answer(Arithmetic::Multiplication, 7, 8, AnswerResult::Solved, 100));
    // The same numbers as a division, another number of the row, another child.
    record.Append(anna, Answer(Arithmetic::Division, 7, 8, AnswerResult::RightFirstTry, 200));
    record.Append(anna, Answer(Arithmetic::Multiplication, 7, 9, AnswerResult::RightFirstTry, 300));
    record.Append(ben, Answer(Arithmetic::Multiplication, 7, 8, AnswerResult::RightFirstTry, 400));
    record.Append(anna, Answer(Arithmetic::Multiplication, 7, 8, AnswerResult::RightAfterRetry, 500));
    const QList<RecordedAnswer> history = record.History(anna, fact);
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history[0].Milliseconds, 100);
    EXPECT_EQ(history[1].Milliseconds, 500);
    EXPECT_EQ(history[1].Result, AnswerResult::RightAfterRetry);
    EXPECT_EQ(record.History(ben, fact).size(), 1);
    EXPECT_TRUE(record.History(anna, FactKey { Arithmetic::Multiplication, 8, 7 }).isEmpty());
}

TEST_F(PracticeRecordTest, SummariesGiveStateCountsTimesAndMean)
{
    PracticeRecord record(FilePath());
    ASSERT_EQ(record.Open(), RecordOpen::Opened);
    const qint64 anna = *record.AddChild(QStringLiteral("Anna"));
    const qint64 ben = *record.AddChild(QStringLiteral("Ben"));
    const QDateTime start(QDate(2026, 5, 11), QTime(10, 0));
    // 8 X 7: a miss, then three fast first tries: sure.
    record.Append(anna, Answer(Arithmetic::Multiplication, 7, 8, AnswerResult::Solved, 6000, start));
    for (int i = 1; i <= 3; ++i)
        record.Append(anna,
            Answer(Arithmetic::Multiplication, 7, 8, AnswerResult::RightFirstTry, 1000 * i,
                start.addSecs(60 * i)));
    // 3 X 7: one slow first try: almost sure.
    record.Append(
        anna, Answer(Arithmetic::Multiplication, 7, 3, AnswerResult::RightFirstTry, 5000, start.addSecs(10)));
    // 12 / 4: retried: practise.
    record.Append(
        anna, Answer(Arithmetic::Division, 4, 3, AnswerResult::RightAfterRetry, 2000, start.addSecs(20)));
    // Ben's answers are his own.
    record.Append(ben, Answer(Arithmetic::Multiplication, 7, 3, AnswerResult::Solved, 100, start));

    const QList<FactSummary> summaries = record.FactSummaries(anna);
    ASSERT_EQ(summaries.size(), 3);
    EXPECT_EQ(summaries[0].Fact, (FactKey { Arithmetic::Multiplication, 7, 3 }));
    EXPECT_EQ(summaries[0].State, FactState::AlmostSure);
    EXPECT_FALSE(summaries[0].LastMiss.isValid());

    const FactSummary& sure = summaries[1];
    EXPECT_EQ(sure.Fact, (FactKey { Arithmetic::Multiplication, 7, 8 }));
    EXPECT_EQ(sure.State, FactState::Sure);
    EXPECT_EQ(sure.AnswerCount, 4);
    EXPECT_EQ(sure.RightFirstTryCount, 3);
    EXPECT_EQ(sure.LastAnswer, start.addSecs(180));
    EXPECT_EQ(sure.LastMiss, start);
    EXPECT_DOUBLE_EQ(sure.MeanMilliseconds, 3000.0);

    EXPECT_EQ(summaries[2].Fact, (FactKey { Arithmetic::Division, 4, 3 }));
    EXPECT_EQ(summaries[2].State, FactState::Practise);
    EXPECT_EQ(summaries[2].LastMiss, start.addSecs(20));

    const QList<FactSummary> bens = record.FactSummaries(ben);
    ASSERT_EQ(bens.size(), 1);
    EXPECT_EQ(bens[0].State, FactState::Practise);
}

TEST_F(PracticeRecordTest, AnOlderSchemaIsMigratedAndKeepsItsAnswers)
{
    QDir().mkpath(folder.filePath(QStringLiteral("zumo")));
    {
        // The first schema: children and answers, no settings, no indexes.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
        db.setDatabaseName(FilePath());
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const char* statement : { "CREATE TABLE schema_version (version INTEGER NOT NULL)",
                 "INSERT INTO schema_version VALUES (1)",
                 "CREATE TABLE children (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE)",
                 "CREATE TABLE answers (id INTEGER PRIMARY KEY, child INTEGER NOT NULL, time INTEGER NOT "
                 "NULL, "
                 "kind INTEGER NOT NULL, row INTEGER NOT NULL, number INTEGER NOT NULL, result INTEGER NOT "
                 "NULL, "
                 "ms INTEGER NOT NULL)",
                 "INSERT INTO children VALUES (1, 'Mia')",
                 "INSERT INTO answers VALUES (1, 1, 1778510533000, 0, 7, 8, 0, 1500)" })
            ASSERT_TRUE(q.exec(QString::fromLatin1(statement))) << statement;
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("old"));

    PracticeRecord record(FilePath());
    ASSERT_EQ(record.Open(), RecordOpen::Opened) << record.LastError().toStdString();
    ASSERT_EQ(record.Children().size(), 1);
    EXPECT_EQ(record.Children().first().Name, QStringLiteral("Mia"));
    ASSERT_EQ(record.Answers(1).size(), 1);
    EXPECT_EQ(record.Answers(1).first().Milliseconds, 1500);
    // What the later schemas added works: who practises, the totals per
    // fact (made from the old answers, then kept with each new one).
    EXPECT_TRUE(record.SetCurrentChild(1));
    EXPECT_EQ(record.CurrentChild(), 1);
    const FactKey fact { Arithmetic::Multiplication, 7, 8 };
    ASSERT_EQ(record.FactSummaries(1).size(), 1);
    EXPECT_EQ(record.FactSummaries(1)[0].AnswerCount, 1);
    EXPECT_EQ(record.FactSummaries(1)[0].State, FactState::AlmostSure);
    ASSERT_TRUE(record.Append(
        1, RecordedAnswer { fact, AnswerResult::Solved, 2500, QDateTime::currentDateTimeUtc() }));
    ASSERT_EQ(record.FactSummaries(1).size(), 1);
    EXPECT_EQ(record.FactSummaries(1)[0].AnswerCount, 2);
    EXPECT_EQ(record.FactSummaries(1)[0].MeanMilliseconds, 2000);
    EXPECT_EQ(record.FactSummaries(1)[0].State, FactState::Practise);
}

TEST_F(PracticeRecordTest, TwoWritersBothRecordEveryAnswer)
{
    {
        PracticeRecord setup(FilePath());
        ASSERT_EQ(setup.Open(), RecordOpen::Opened);
        setup.AddChild(QStringLiteral("Anna"));
    }
    constexpr int perWriter = 200;
    std::atomic<int> failures = 0;
    auto writer = [&](int row) {
        PracticeRecord record(FilePath());
        if (record.Open() != RecordOpen::Opened) {
            failures += perWriter;
            return;
        }
        for (int i = 0; i < perWriter; ++i) {
            if (!record.Append(
                    1, Answer(Arithmetic::Multiplication, row, i % 10 + 1, AnswerResult::RightFirstTry, i)))
                ++failures;
        }
    };
    std::unique_ptr<QThread> first(QThread::create(writer, 3));
    std::unique_ptr<QThread> second(QThread::create(writer, 4));
    first->start();
    second->start();
    first->wait();
    second->wait();
    EXPECT_EQ(failures, 0);
    PracticeRecord record(FilePath());
    ASSERT_EQ(record.Open(), RecordOpen::Opened);
    EXPECT_EQ(record.Answers(1).size(), 2 * perWriter);
}

struct DamageCase {
    const char* name;
    // The damaged file's bytes, made in the test's folder.
    QByteArray (*content)(const QString& folder);
};

class DamagedRecordTest : public PracticeRecordTest, public testing::WithParamInterface<DamageCase> { };

TEST_P(DamagedRecordTest, IsMovedAsideAndAFreshRecordBegins)
{
    QDir().mkpath(folder.filePath(QStringLiteral("zumo")));
    const QByteArray content = GetParam().content(folder.path());
    {
        QFile file(FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    PracticeRecord record(FilePath());
    ASSERT_EQ(record.Open(), RecordOpen::MovedAside) << record.LastError().toStdString();
    EXPECT_TRUE(record.MovedAsideTo().endsWith(QStringLiteral(".defekt")));
    EXPECT_TRUE(record.MovedAsideTo().contains(QDate::currentDate().toString(Qt::ISODate)));
    QFile aside(record.MovedAsideTo());
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), content);
    EXPECT_TRUE(record.AddChild(QStringLiteral("Anna")));
    EXPECT_TRUE(record.Append(1, Answer(Arithmetic::Multiplication, 2, 2, AnswerResult::RightFirstTry, 1)));
}

QByteArray PlainText(const QString&)
{
    return QByteArray("Das ist keine Datenbank.\n").repeated(200);
}

// A real record whose pages after the file header are overwritten.
QByteArray ScrambledDatabase(const QString& folder)
{
    const QString path = folder + QStringLiteral("/whole.sqlite");
    {
        PracticeRecord whole(path);
        whole.Open();
        const qint64 child = *whole.AddChild(QStringLiteral("Anna"));
        for (int i = 0; i < 500; ++i)
            whole.Append(child,
                Answer(Arithmetic::Multiplication, i % 10 + 1, i % 7 + 1, AnswerResult::RightFirstTry, i));
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QByteArray bytes = file.readAll();
    for (qsizetype i = 100; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 37);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedRecordTest,
    testing::Values(DamageCase { "Text", PlainText }, DamageCase { "Scrambled", ScrambledDatabase }),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(PracticeRecordTest, ADamagedFileAlreadyMovedAsideTodayKeepsBothCopies)
{
    QDir().mkpath(folder.filePath(QStringLiteral("zumo")));
    QStringList asides;
    for (int i = 0; i < 2; ++i) {
        QFile file(FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("kaputt ").repeated(100 + i));
        file.close();
        PracticeRecord record(FilePath());
        ASSERT_EQ(record.Open(), RecordOpen::MovedAside);
        asides << record.MovedAsideTo();
    }
    EXPECT_NE(asides[0], asides[1]);
    EXPECT_TRUE(QFile::exists(asides[0]));
    EXPECT_TRUE(QFile::exists(asides[1]));
}

TEST_F(PracticeRecordTest, AFolderThatCannotBeWrittenFailsAndAnswersNothing)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    QDir().mkpath(folder.filePath(QStringLiteral("zumo")));
    QFile::setPermissions(folder.filePath(QStringLiteral("zumo")), QFile::ReadOwner | QFile::ExeOwner);
    PracticeRecord record(FilePath());
    EXPECT_EQ(record.Open(), RecordOpen::Failed);
    EXPECT_FALSE(record.IsOpen());
    EXPECT_FALSE(record.AddChild(QStringLiteral("Anna")));
    EXPECT_FALSE(record.Append(1, Answer(Arithmetic::Multiplication, 2, 2, AnswerResult::RightFirstTry, 1)));
    EXPECT_TRUE(record.Children().isEmpty());
    QFile::setPermissions(
        folder.filePath(QStringLiteral("zumo")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(PracticeRecordTest, AFileInTheWayOfTheFolderFails)
{
    QFile blocker(folder.filePath(QStringLiteral("zumo")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PracticeRecord record(FilePath());
    EXPECT_EQ(record.Open(), RecordOpen::Failed);
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("zumo"))));
}

// A small tmpfs that fills up: appends fail, nothing already written is lost.
class FullDiskTest : public PracticeRecordTest {
protected:
    void SetUp() override
    {
        PracticeRecordTest::SetUp();
        if (geteuid() != 0)
            GTEST_SKIP() << "mounting a tmpfs needs root";
        mountPoint = folder.filePath(QStringLiteral("small"));
        QDir().mkpath(mountPoint);
        if (QProcess::execute(
                QStringLiteral("mount"), { "-t", "tmpfs", "-o", "size=4m", "tmpfs", mountPoint })
            != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here";
        mounted = true;
    }
    void TearDown() override
    {
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), { mountPoint });
    }
    void FillUp(const QString& name)
    {
        QFile filler(mountPoint + '/' + name);
        filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) { }
    }

    QString mountPoint;
    bool mounted = false;
};

TEST_F(FullDiskTest, AppendsFailWhenFullAndEarlierAnswersStay)
{
    const QString path = mountPoint + QStringLiteral("/zumo/fortschritt.sqlite");
    int written = 0;
    {
        PracticeRecord record(path);
        ASSERT_EQ(record.Open(), RecordOpen::Opened) << record.LastError().toStdString();
        const qint64 child = *record.AddChild(QStringLiteral("Anna"));
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(record.Append(
                child, Answer(Arithmetic::Multiplication, 7, i % 10 + 1, AnswerResult::RightFirstTry, i)))
                << i << " " << record.LastError().toStdString();
        written = 20;
        FillUp(QStringLiteral("filler"));
        bool failed = false;
        for (int i = 0; i < 5000 && !failed; ++i) {
            if (record.Append(
                    child, Answer(Arithmetic::Multiplication, 8, i % 10 + 1, AnswerResult::RightFirstTry, i)))
                ++written;
            else
                failed = true;
        }
        EXPECT_TRUE(failed);
    }
    QFile::remove(mountPoint + QStringLiteral("/filler"));
    PracticeRecord again(path);
    ASSERT_EQ(again.Open(), RecordOpen::Opened) << again.LastError().toStdString();
    EXPECT_EQ(again.Answers(1).size(), written);
}

TEST_F(FullDiskTest, ANewRecordOnAFullDiskFailsAndMovesNothingAside)
{
    QDir().mkpath(mountPoint + QStringLiteral("/zumo"));
    FillUp(QStringLiteral("filler"));
    PracticeRecord record(mountPoint + QStringLiteral("/zumo/fortschritt.sqlite"));
    EXPECT_EQ(record.Open(), RecordOpen::Failed);
    EXPECT_TRUE(record.MovedAsideTo().isEmpty());
    EXPECT_TRUE(QDir(mountPoint + QStringLiteral("/zumo")).entryList({ "*.defekt" }, QDir::Files).isEmpty());
}
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
