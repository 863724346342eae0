// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/masterymap.h"
#include "progress/practicerecorder.h"
#include "progress/progresscsv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
constexpr auto Times = Arithmetic::Multiplication;
constexpr auto Divide = Arithmetic::Division;
constexpr auto First = AnswerResult::RightFirstTry;
constexpr auto Retry = AnswerResult::RightAfterRetry;
constexpr auto Solved = AnswerResult::Solved;

const QDate Today(2026, 5, 13); // a Wednesday
const QDateTime Noon(Today, QTime(12, 0));

RecordedAnswer Answer(Arithmetic kind, int row, int number, AnswerResult result, int ms, QDateTime time)
{
    return RecordedAnswer { FactKey { kind, row, number }, result, ms, time };
}

class ProgressModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_EQ(record.Open(), RecordOpen::Opened);
    }
    QTemporaryDir folder;
    PracticeRecord record { folder.filePath(QStringLiteral("fortschritt.sqlite")) };
};

TEST_F(ProgressModelTest, RecorderMakesTheDefaultChildOnTheFirstAnswer)
{
    PracticeRecorder recorder(folder.filePath(QStringLiteral("own.sqlite")));
    EXPECT_FALSE(recorder.Append(Answer(Times, 7, 8, First, 900, Noon))) << "not open yet";
    ASSERT_EQ(recorder.Open(), RecordOpen::Opened);
    EXPECT_TRUE(recorder.GetRecord().Children().isEmpty());
    ASSERT_TRUE(recorder.Append(Answer(Times, 7, 8, First, 900, Noon)));
    ASSERT_TRUE(recorder.Append(Answer(Times, 7, 9, Solved, 900, Noon)));
    const QList<Child> children = recorder.GetRecord().Children();
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(children[0].Name, QStringLiteral("Kind"));
    EXPECT_EQ(recorder.GetRecord().Answers(children[0].Id).size(), 2);
    EXPECT_FALSE(recorder.TakeFailureToReport());
}

TEST_F(ProgressModelTest, RecorderRecordsForTheChosenChild)
{
    PracticeRecorder recorder(folder.filePath(QStringLiteral("own.sqlite")));
    ASSERT_EQ(recorder.Open(), RecordOpen::Opened);
    PracticeRecord& own = recorder.GetRecord();
    own.AddChild(QStringLiteral("Anna"));
    const qint64 ben = *own.AddChild(QStringLiteral("Ben"));
    own.SetCurrentChild(ben);
    ASSERT_TRUE(recorder.Append(Answer(Divide, 3, 4, Retry, 900, Noon)));
    EXPECT_EQ(own.Answers(ben).size(), 1);
    EXPECT_EQ(own.Children().size(), 2);
}

TEST_F(ProgressModelTest, RecorderTellsOfAFailureOncePerStart)
{
    QFile blocker(folder.filePath(QStringLiteral("zumo")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PracticeRecorder recorder(folder.filePath(QStringLiteral("zumo/fortschritt.sqlite")));
    EXPECT_EQ(recorder.Open(), RecordOpen::Failed);
    EXPECT_EQ(recorder.Open(), RecordOpen::Failed);
    EXPECT_FALSE(recorder.Append(Answer(Times, 2, 2, First, 1, Noon)));
    EXPECT_TRUE(recorder.TakeFailureToReport());
    EXPECT_FALSE(recorder.TakeFailureToReport());
    EXPECT_FALSE(recorder.Append(Answer(Times, 2, 2, First, 1, Noon)));
    EXPECT_FALSE(recorder.TakeFailureToReport());
}

TEST_F(ProgressModelTest, RecorderTellsOfAFileMovedAsideOnce)
{
    const QString path = folder.filePath(QStringLiteral("kaputt.sqlite"));
    QFile damaged(path);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray("kaputt ").repeated(300));
    damaged.close();
    PracticeRecorder recorder(path);
    EXPECT_EQ(recorder.Open(), RecordOpen::MovedAside);
    EXPECT_TRUE(recorder.TakeMovedAside().endsWith(QStringLiteral(".defekt")));
    EXPECT_TRUE(recorder.TakeMovedAside().isEmpty());
    EXPECT_TRUE(recorder.Append(Answer(Times, 2, 2, First, 1, Noon)));
}

TEST_F(ProgressModelTest, MapGivesCellsRowSharesAndOtherRows)
{
    const qint64 anna = *record.AddChild(QStringLiteral("Anna"));
    for (int number = 1; number <= 4; ++number)
        for (int i = 0; i < 3; ++i)
            record.Append(anna, Answer(Times, 7, number, First, 1000, Noon.addSecs(-3600)));
    record.Append(anna, Answer(Times, 7, 5, Solved, 1000, Noon.addSecs(-3600)));
    record.Append(anna, Answer(Times, 12, 3, First, 1000, Noon));
    for (int i = 0; i < 3; ++i)
        record.Append(anna, Answer(Divide, 1000, 2, First, 1000, Noon));
    record.Append(anna, Answer(Times, 100, 2, First, 1000, Noon));

    const MasteryMap map = MasteryMap::Read(record, anna, Today);
    EXPECT_EQ(map.Fact({ Times, 7, 1 }).State, FactState::Sure);
    EXPECT_EQ(map.Fact({ Times, 7, 5 }).State, FactState::Practise);
    EXPECT_EQ(map.Fact({ Times, 7, 6 }).State, FactState::New);
    EXPECT_EQ(map.Fact({ Times, 7, 6 }).AnswerCount, 0);
    EXPECT_EQ(map.Fact({ Divide, 7, 1 }).State, FactState::New) << "the division grid is its own";

    const RowShare seven = map.Share(Times, 7);
    EXPECT_EQ(seven.Sure, 4);
    EXPECT_EQ(seven.Facts, 10);
    EXPECT_EQ(map.Share(Divide, 7).Facts, 9);

    const QList<RowShare> others = map.OtherRows();
    ASSERT_EQ(others.size(), 3);
    EXPECT_EQ(others[0].Row, 12);
    EXPECT_EQ(others[0].Sure, 0);
    EXPECT_EQ(others[1].Row, 100);
    EXPECT_EQ(others[2].Kind, Divide);
    EXPECT_EQ(others[2].Row, 1000);
    EXPECT_EQ(others[2].Sure, 1);
    EXPECT_EQ(others[2].Facts, 9);
}

TEST(SureFactsPerWeek, CountsAtTheEndOfEachWeek)
{
    const QDate monday = Today.addDays(-2);
    const auto at = [](QDate day) { return QDateTime(day, QTime(10, 0)); };
    QList<RecordedAnswer> answers;
    // Long before the chart: 2 × 2 becomes sure.
    for (int i = 0; i < 3; ++i)
        answers.append(Answer(Times, 2, 2, First, 500, at(monday.addDays(-100))));
    // Three weeks ago: 3 × 3 becomes sure.
    for (int i = 0; i < 3; ++i)
        answers.append(Answer(Times, 3, 3, First, 500, at(monday.addDays(-20))));
    // Last week: 2 × 2 is missed.
    answers.append(Answer(Times, 2, 2, Solved, 500, at(monday.addDays(-3))));
    const QList<WeekCount> weeks = SureFactsPerWeek(answers, Today, 5);
    ASSERT_EQ(weeks.size(), 5);
    EXPECT_EQ(weeks[4].Monday, monday);
    EXPECT_EQ(weeks[0].Monday, monday.addDays(-28));
    const int expected[] = { 1, 2, 2, 1, 1 };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(weeks[i].Sure, expected[i]) << "week " << i;
    EXPECT_EQ(SureFactsPerWeek({}, Today, 3)[2].Sure, 0);
}

TEST_F(ProgressModelTest, TheRecordCountsTheWeeksAsTheReplayOfEveryAnswer)
{
    // Some hundred answers a week over four months (and a few after today,
    // which count for no week), on few facts so that many become sure and
    // fall back again.
    const qint64 child = *record.AddChild(QStringLiteral("Anna"));
    QRandomGenerator random(3);
    QDateTime time(Today.addDays(-120), QTime(7, 0));
    while (time.date() <= Today.addDays(2)) {
        const auto kind = random.bounded(2) ? Divide : Times;
        const auto result = random.bounded(6) == 0 ? (random.bounded(2) ? Retry : Solved) : First;
        ASSERT_TRUE(record.Append(child,
            Answer(kind, 1 + int(random.bounded(4)), 1 + int(random.bounded(3)), result,
                int(500 + random.bounded(4000)), time)));
        time = time.addSecs(600 + random.bounded(6 * 3600));
    }
    const QList<WeekCount> replayed = SureFactsPerWeek(record.Answers(child), Today, MasteryMap::ChartWeeks);
    const QList<WeekCount> asked = SureFactsPerWeek(record, child, Today, MasteryMap::ChartWeeks);
    ASSERT_EQ(asked.size(), replayed.size());
    int total = 0;
    for (qsizetype i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(asked[i].Monday, replayed[i].Monday);
        EXPECT_EQ(asked[i].Sure, replayed[i].Sure) << "week " << i;
        total += replayed[i].Sure;
    }
    EXPECT_GT(total, 0) << "the record should make some facts sure " << record.LastError().toStdString();
    EXPECT_EQ(MasteryMap::Read(record, child, Today).Weeks().last().Sure, replayed.last().Sure);
    // Another child's weeks are empty.
    const qint64 other = *record.AddChild(QStringLiteral("Ben"));
    for (const WeekCount& week : SureFactsPerWeek(record, other, Today, 3))
        EXPECT_EQ(week.Sure, 0);
}

struct HistoryCase {
    const char* name;
    FactKey fact;
    int count;
    int right;
    int daysAgo;
    double meanMs;
    const char* expected;
};

class HistoryTextTest : public testing::TestWithParam<HistoryCase> { };

TEST_P(HistoryTextTest, TellsTheHistoryInWords)
{
    const HistoryCase& c = GetParam();
    FactSummary summary;
    summary.Fact = c.fact;
    summary.AnswerCount = c.count;
    summary.RightFirstTryCount = c.right;
    summary.LastAnswer = QDateTime(Today.addDays(-c.daysAgo), QTime(9, 0));
    summary.MeanMilliseconds = c.meanMs;
    EXPECT_EQ(HistoryText(summary, Today), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Facts, HistoryTextTest,
    testing::Values(HistoryCase { "Yesterday", { Times, 7, 8 }, 5, 3, 1, 2400,
                        "8 × 7: 5-mal gefragt, zuletzt gestern, "
                        "3-mal richtig beim ersten Versuch, im Mittel 2,4 s" },
        HistoryCase { "Today", { Times, 1000, 3 }, 1, 0, 0, 12345,
            "3 × 1000: 1-mal gefragt, zuletzt heute, 0-mal richtig beim ersten Versuch, im Mittel 12,3 s" },
        HistoryCase { "DaysAgo", { Divide, 7, 8 }, 2, 2, 6, 960,
            "56 : 7: 2-mal gefragt, zuletzt vor 6 Tagen, 2-mal richtig beim ersten Versuch, im Mittel 1,0 "
            "s" },
        HistoryCase { "LongAgo", { Divide, 1000, 9 }, 3, 1, 7, 3000,
            "9000 : 1000: 3-mal gefragt, zuletzt am 06.05.2026, 1-mal richtig beim ersten Versuch, im Mittel "
            "3,0 s" },
        HistoryCase { "NeverAsked", { Times, 4, 6 }, 0, 0, 0, 0, "6 × 4: noch nie gefragt" }),
    [](const testing::TestParamInfo<HistoryCase>& info) { return std::string(info.param.name); });

TEST_F(ProgressModelTest, CsvListsEveryAnswerOldestFirstWithQuotedNames)
{
    const qint64 anna = *record.AddChild(QStringLiteral("Anna"));
    const qint64 odd = *record.AddChild(QStringLiteral("Zoë; \"Maus\""));
    const QDateTime time(QDate(2026, 5, 11), QTime(16, 42, 13, 400));
    record.Append(odd, Answer(Divide, 1000, 9, Solved, 12000, time.addSecs(2)));
    record.Append(anna, Answer(Times, 7, 8, First, 2400, time));
    record.Append(anna, Answer(Times, 7, 9, Retry, 5100, time.addSecs(4)));
    const QString header = QStringLiteral("Kind;Zeit;Rechenart;Reihe;Zahl;Ergebnis;Millisekunden\n");
    EXPECT_EQ(QString::fromUtf8(ProgressCsv(record)),
        header
            + QStringLiteral("Anna;2026-05-11 16:42:13;mal;7;8;richtig;2400\n"
                             "\"Zoë; \"\"Maus\"\"\";2026-05-11 16:42:15;geteilt;1000;9;gelöst;12000\n"
                             "Anna;2026-05-11 16:42:17;mal;7;9;richtig nach Wiederholung;5100\n"));
    EXPECT_EQ(QString::fromUtf8(ProgressCsv(record, anna)),
        header
            + QStringLiteral("Anna;2026-05-11 16:42:13;mal;7;8;richtig;2400\n"
                             "Anna;2026-05-11 16:42:17;mal;7;9;richtig nach Wiederholung;5100\n"));
}

TEST_F(ProgressModelTest, CsvIsSavedWholeOrTheOldFileStays)
{
    const qint64 anna = *record.AddChild(QStringLiteral("Anna"));
    record.Append(anna, Answer(Times, 7, 8, First, 2400, Noon));
    const QString path = folder.filePath(QStringLiteral("export.csv"));
    QString error;
    ASSERT_TRUE(SaveProgressCsv(record, std::nullopt, path, error));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), ProgressCsv(record));
    file.close();

    EXPECT_FALSE(SaveProgressCsv(record, anna, folder.filePath(QStringLiteral("no/such/folder.csv")), error));
    EXPECT_TRUE(error.contains(QStringLiteral("folder.csv")));
}
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
