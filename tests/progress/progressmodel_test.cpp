// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/factstatemodel.h"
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
// Checks the path from a recorded answer to what is shown and exported: a recorder stores answers
// per child in an SQLite file, summaries of them give each fact a state and each row a share, and
// a grid model, a history text, weekly counts and a CSV export present the result. Tests on the
// fixture begin with an empty, opened record in a temporary folder; the others build summaries or
// answers in memory. Expected dates and week counts hang on one fixed day, not on the clock.
constexpr auto Times = Operation::Multiplication;
constexpr auto Divide = Operation::Division;
constexpr auto First = Outcome::RightFirstTry;
constexpr auto Retry = Outcome::RightAfterRetry;
constexpr auto Solved = Outcome::Solved;

// The weekday matters to the week counts: Monday of this week is two days earlier, 11 May.
const QDate Today(2026, 5, 13); // a Wednesday
// Built from Today, so it has to stay below it: constants of one file are initialised in the order
// they are written.
const QDateTime Noon(Today, QTime(12, 0));

RecordedAnswer answer(Operation kind, int row, int number, Outcome result, int ms, QDateTime time)
{
    return RecordedAnswer { Fact { kind, row, number }, result, ms, time };
}

// GoogleTest builds a new fixture for each test, so no test sees another's children or answers.
class ProgressModelTest : public testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can take an open record
    // for granted.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_EQ(record.open(), RecordOpen::Opened);
    }
    // Declared before the record because the record's path is made from it; being destroyed in
    // reverse order, the record goes first and the folder is removed after it.
    QTemporaryDir folder;
    PracticeRecord record { folder.filePath(QStringLiteral("fortschritt.sqlite")) };
};

TEST_F(ProgressModelTest, RecorderMakesTheDefaultChildOnTheFirstAnswer)
{
    // Uses a file next to the fixture's record, so the children counted below come from this
    // recorder alone.
    PracticeRecorder recorder(folder.filePath(QStringLiteral("own.sqlite")));
    EXPECT_FALSE(recorder.append(answer(Times, 7, 8, First, 900, Noon))) << "not open yet";
    ASSERT_EQ(recorder.open(), RecordOpen::Opened);
    // Opening alone adds no child; the first accepted answer does.
    EXPECT_TRUE(recorder.record().children().isEmpty());
    ASSERT_TRUE(recorder.append(answer(Times, 7, 8, First, 900, Noon)));
    // The second answer must go to the child made for the first, which is why one child with two
    // answers is expected below.
    ASSERT_TRUE(recorder.append(answer(Times, 7, 9, Solved, 900, Noon)));
    // The answers are written on the recorder's own thread.
    recorder.waitUntilWritten();
    const QList<Child> children = recorder.record().children();
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(children[0].name, QStringLiteral("Kind"));
    EXPECT_EQ(recorder.record().answers(children[0].id).size(), 2);
    EXPECT_FALSE(recorder.takeFailureToReport());
}

// With a current child set, the recorder adds no default child: Anna and Ben stay the only two,
// and the answer lands with Ben although Anna was added first.
TEST_F(ProgressModelTest, RecorderRecordsForTheChosenChild)
{
    PracticeRecorder recorder(folder.filePath(QStringLiteral("own.sqlite")));
    ASSERT_EQ(recorder.open(), RecordOpen::Opened);
    PracticeRecord& own = recorder.record();
    own.addChild(QStringLiteral("Anna"));
    const qint64 ben = *own.addChild(QStringLiteral("Ben"));
    own.setCurrentChild(ben);
    ASSERT_TRUE(recorder.append(answer(Divide, 3, 4, Retry, 900, Noon)));
    recorder.waitUntilWritten();
    EXPECT_EQ(own.answers(ben).size(), 1);
    EXPECT_EQ(own.children().size(), 2);
}

TEST_F(ProgressModelTest, RecorderTellsOfAFailureOncePerStart)
{
    // A plain file takes the name that the database path needs for its folder, so opening fails
    // whatever rights the user running the test has.
    QFile blocker(folder.filePath(QStringLiteral("zumo")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PracticeRecorder recorder(folder.filePath(QStringLiteral("zumo/fortschritt.sqlite")));
    EXPECT_EQ(recorder.open(), RecordOpen::Failed);
    // Failing twice must still leave a single report to take.
    EXPECT_EQ(recorder.open(), RecordOpen::Failed);
    EXPECT_FALSE(recorder.append(answer(Times, 2, 2, First, 1, Noon)));
    EXPECT_TRUE(recorder.takeFailureToReport());
    // Taking the report uses it up, and the refused append below does not raise it again, so a
    // user is told once and not after every answer.
    EXPECT_FALSE(recorder.takeFailureToReport());
    EXPECT_FALSE(recorder.append(answer(Times, 2, 2, First, 1, Noon)));
    EXPECT_FALSE(recorder.takeFailureToReport());
}

TEST_F(ProgressModelTest, RecorderTellsOfAFileMovedAsideOnce)
{
    const QString path = folder.filePath(QStringLiteral("kaputt.sqlite"));
    QFile damaged(path);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // 300 times 7 bytes gives 2100 bytes of text with no SQLite header, so the file exists and can
    // be read but is no database.
    damaged.write(QByteArray("kaputt ").repeated(300));
    damaged.close();
    PracticeRecorder recorder(path);
    // The damaged file is renamed and a new record takes its place, so this result still leaves a
    // usable recorder, as the append at the end shows.
    EXPECT_EQ(recorder.open(), RecordOpen::MovedAside);
    EXPECT_TRUE(recorder.takeMovedAside().endsWith(QStringLiteral(".defekt")));
    // The first call hands over the new path and clears it; an empty string means there is nothing
    // to tell.
    EXPECT_TRUE(recorder.takeMovedAside().isEmpty());
    EXPECT_TRUE(recorder.append(answer(Times, 2, 2, First, 1, Noon)));
}

TEST_F(ProgressModelTest, MapGivesCellsRowSharesAndOtherRows)
{
    const qint64 anna = *record.addChild(QStringLiteral("Anna"));
    // Fast first tries on three days with growing gaps make a fact sure.
    const int sureDaysAgo[] = { 4, 3, 0 };
    // Gives 7 × 1 to 7 × 4 three answers each, at 11:00 four days ago, three days ago and today:
    // gaps of one day, then three. These are the four sure facts expected in the share of row 7.
    for (int number = 1; number <= 4; ++number)
        for (int daysAgo : sureDaysAgo)
            record.append(anna, answer(Times, 7, number, First, 1000, Noon.addDays(-daysAgo).addSecs(-3600)));
    // A solution that had to be shown puts 7 × 5 in the Practise state, so it counts as asked but
    // not as sure.
    record.append(anna, answer(Times, 7, 5, Solved, 1000, Noon.addSecs(-3600)));
    record.append(anna, answer(Times, 12, 3, First, 1000, Noon));
    // One sure division fact in a row outside the grid, to show that such rows get a share of
    // their own.
    for (int daysAgo : sureDaysAgo)
        record.append(anna, answer(Divide, 1000, 2, First, 1000, Noon.addDays(-daysAgo)));
    record.append(anna, answer(Times, 100, 2, First, 1000, Noon));

    const MasteryMap map = MasteryMap::read(record, anna, Today);
    EXPECT_EQ(map.fact({ Times, 7, 1 }).state, FactState::Sure);
    EXPECT_EQ(map.fact({ Times, 7, 5 }).state, FactState::Practise);
    // A fact without answers can still be looked up: it comes back as New with a count of 0.
    EXPECT_EQ(map.fact({ Times, 7, 6 }).state, FactState::New);
    EXPECT_EQ(map.fact({ Times, 7, 6 }).answerCount, 0);
    EXPECT_EQ(map.fact({ Divide, 7, 1 }).state, FactState::New) << "the division grid is its own";

    const RowShare seven = map.share(Times, 7);
    EXPECT_EQ(seven.sure, 4);
    // The share is measured against the whole row, not against the five facts asked so far.
    // Division rows have nine facts instead of ten.
    EXPECT_EQ(seven.facts, 10);
    EXPECT_EQ(map.share(Divide, 7).facts, 9);

    // Lists the practised rows beyond the grid's ten, multiplication before division and rising by
    // row: 12, 100, then 1000 for division. Row 7 is left out.
    const QList<RowShare> others = map.otherRows();
    ASSERT_EQ(others.size(), 3);
    EXPECT_EQ(others[0].row, 12);
    EXPECT_EQ(others[0].sure, 0);
    EXPECT_EQ(others[1].row, 100);
    EXPECT_EQ(others[2].operation, Divide);
    EXPECT_EQ(others[2].row, 1000);
    EXPECT_EQ(others[2].sure, 1);
    EXPECT_EQ(others[2].facts, 9);
}

TEST(FactStateModel, HoldsEachCellsNumberFactStateAndHistory)
{
    FactSummary practised;
    practised.fact = { Divide, 7, 8 };
    practised.state = FactState::Practise;
    practised.answerCount = 1;
    practised.lastAnswer = Noon;
    practised.meanMilliseconds = 2400;
    // Only the division fact is in the map, so the multiplication model has to show New for the
    // same row and number even after the map is set.
    const MasteryMap map({ practised }, {});
    const struct {
        Operation operation;
        int columns;
        const char* fact; // row 7, number 8
        const char* spoken;
        FactState state; // once the map is set
    } cases[] = {
        { Times, 10, "8 × 7", "8 mal 7", FactState::New },
        { Divide, 9, "56 : 7", "56 geteilt durch 7", FactState::Practise },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fact);
        FactStateModel model(c.operation);
        ASSERT_EQ(model.rowCount(), 10);
        ASSERT_EQ(model.columnCount(), c.columns);
        EXPECT_EQ(model.headerData(0, Qt::Vertical), QStringLiteral("1"));
        EXPECT_EQ(model.headerData(c.columns - 1, Qt::Horizontal), QString::number(c.columns));
        // Indexes count from 0 and facts from 1, so row 7 and number 8 sit at (6, 7).
        const QModelIndex cell = model.index(6, 7);
        EXPECT_EQ(model.index(Fact { c.operation, 7, 8 }), cell);
        // The extra parentheses are needed: the preprocessor would take the commas inside the
        // braces as separators between macro arguments.
        EXPECT_EQ(model.fact(cell), (Fact { c.operation, 7, 8 }));
        EXPECT_EQ(cell.data(), QStringLiteral("56")) << "the product or the dividend";
        EXPECT_EQ(cell.data(Qt::AccessibleTextRole), QString::fromUtf8(c.spoken));
        EXPECT_EQ(cell.data(FactStateModel::StateRole), int(FactState::New));
        EXPECT_FALSE(cell.data(Qt::ToolTipRole).isValid()) << "no history before the map";

        int changed = 0;
        // The model and the lambda share a thread, so the slot runs inside setMap and the counter
        // is up to date when that call returns. One signal has to span the grid from corner to
        // corner.
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
            [&](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                EXPECT_EQ(topLeft, model.index(0, 0));
                EXPECT_EQ(bottomRight, model.index(9, c.columns - 1));
                ++changed;
            });
        model.setMap(map, Today);
        EXPECT_EQ(changed, 1) << "the view repaints every cell";
        EXPECT_EQ(cell.data(FactStateModel::StateRole), int(c.state));
        // The expected history comes from the same function the model's text is compared with; its
        // wording is tested on its own further down.
        const QString history = historyText(map.fact({ c.operation, 7, 8 }), Today);
        EXPECT_EQ(cell.data(Qt::ToolTipRole), history);
        EXPECT_EQ(cell.data(Qt::AccessibleDescriptionRole),
            factStateText(c.state) + QStringLiteral(". ") + history);
    }
    EXPECT_FALSE(FactStateModel(Times).index(Fact { Divide, 7, 8 }).isValid()) << "the other grid's fact";
}

TEST(SureFactsPerWeek, CountsAtTheEndOfEachWeek)
{
    // The chart's weeks start on Mondays, so the answers are placed relative to this one, 11 May.
    const QDate monday = Today.addDays(-2);
    const auto at = [](QDate day) { return QDateTime(day, QTime(10, 0)); };
    QList<RecordedAnswer> answers;
    // Fast first tries on three days with growing gaps make a fact sure.
    const int sureDays[] = { -4, -3, 0 };
    // Long before the chart: 2 × 2 becomes sure.
    for (int day : sureDays)
        answers.append(answer(Times, 2, 2, First, 500, at(monday.addDays(-100 + day))));
    // Three weeks ago: 3 × 3 becomes sure (over the days before).
    for (int day : sureDays)
        answers.append(answer(Times, 3, 3, First, 500, at(monday.addDays(-20 + day))));
    // Last week: 2 × 2 is missed.
    answers.append(answer(Times, 2, 2, Solved, 500, at(monday.addDays(-3))));
    // The five weeks start 28, 21, 14, 7 and 0 days before this Monday, oldest first.
    const QList<WeekCount> weeks = sureFactsPerWeek(answers, Today, 5);
    ASSERT_EQ(weeks.size(), 5);
    EXPECT_EQ(weeks[4].monday, monday);
    EXPECT_EQ(weeks[0].monday, monday.addDays(-28));
    // 2 × 2 is sure before the chart begins and still counts in week 0, though it was last asked
    // 100 days before this Monday. 3 × 3 gets its third answer 20 days before, inside week 1,
    // which makes 2. The miss 3 days before falls in week 3 and takes 2 × 2 away again, leaving 1.
    const int expected[] = { 1, 2, 2, 1, 1 };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(weeks[i].sure, expected[i]) << "week " << i;
    EXPECT_EQ(sureFactsPerWeek({}, Today, 3)[2].sure, 0);
}

TEST_F(ProgressModelTest, TheRecordCountsTheWeeksAsTheReplayOfEveryAnswer)
{
    // Some hundred answers a week over four months (and a few after today,
    // which count for no week), on few facts so that many become sure and
    // fall back again.
    const qint64 child = *record.addChild(QStringLiteral("Anna"));
    // The fixed seed gives the same sequence of draws on each run, so a difference between the two
    // counts can be reproduced.
    QRandomGenerator random(3);
    QDateTime time(Today.addDays(-120), QTime(7, 0));
    while (time.date() <= Today.addDays(2)) {
        // Two operations, four rows and three numbers make 24 facts; about one answer in six is
        // not right at the first try.
        const auto kind = random.bounded(2) ? Divide : Times;
        const auto result = random.bounded(6) == 0 ? (random.bounded(2) ? Retry : Solved) : First;
        ASSERT_TRUE(record.append(child,
            answer(kind, 1 + int(random.bounded(4)), 1 + int(random.bounded(3)), result,
                int(500 + random.bounded(4000)), time)));
        time = time.addSecs(600 + random.bounded(6 * 3600));
    }
    // The same weeks are counted in two ways, from the full list of answers and by asking the
    // record; the replay is the yardstick.
    const QList<WeekCount> replayed = sureFactsPerWeek(record.answers(child), Today, MasteryMap::ChartWeeks);
    const QList<WeekCount> asked = sureFactsPerWeek(record, child, Today, MasteryMap::ChartWeeks);
    ASSERT_EQ(asked.size(), replayed.size());
    int total = 0;
    for (qsizetype i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(asked[i].monday, replayed[i].monday);
        EXPECT_EQ(asked[i].sure, replayed[i].sure) << "week " << i;
        total += replayed[i].sure;
    }
    // Guards against an empty comparison: two lists of zeros would agree and prove nothing.
    EXPECT_GT(total, 0) << "the record should make some facts sure " << record.lastError().toStdString();
    // The chart's last entry is the current week, so it must match the last replayed one.
    EXPECT_EQ(MasteryMap::read(record, child, Today).chart().last().sure, replayed.last().sure);
    // Another child's weeks are empty.
    const qint64 other = *record.addChild(QStringLiteral("Ben"));
    for (const WeekCount& week : sureFactsPerWeek(record, other, Today, 3))
        EXPECT_EQ(week.sure, 0);
}

struct HistoryCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    Fact fact;
    int count;
    int right;
    // Chooses the wording: 0 gives "heute", 1 "gestern", 6 "vor 6 Tagen", while 7 switches to the
    // date, 06.05.2026.
    int daysAgo;
    // Shown in seconds with one decimal and a decimal comma: 2400 gives 2,4, 960 rounds up to 1,0
    // and 12345 down to 12,3.
    double meanMs;
    const char* expected;
};

class HistoryTextTest : public testing::TestWithParam<HistoryCase> { };

TEST_P(HistoryTextTest, TellsTheHistoryInWords)
{
    const HistoryCase& c = GetParam();
    FactSummary summary;
    summary.fact = c.fact;
    summary.answerCount = c.count;
    summary.rightFirstTryCount = c.right;
    // Set for "NeverAsked" too, whose text must still say "noch nie gefragt": the answer count
    // decides, not the date.
    summary.lastAnswer = QDateTime(Today.addDays(-c.daysAgo), QTime(9, 0));
    summary.meanMilliseconds = c.meanMs;
    EXPECT_EQ(historyText(summary, Today), QString::fromUtf8(c.expected));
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
    const qint64 anna = *record.addChild(QStringLiteral("Anna"));
    // Contains both the column separator and quotation marks, so the export must put the name in
    // quotes and double the marks inside it.
    const qint64 odd = *record.addChild(QStringLiteral("Zoë; \"Maus\""));
    // The 400 milliseconds do not appear in the export, which writes whole seconds: 16:42:13.
    const QDateTime time(QDate(2026, 5, 11), QTime(16, 42, 13, 400));
    // The latest but one answer is stored first, so the expected order by time differs from the
    // order of storing.
    record.append(odd, answer(Divide, 1000, 9, Solved, 12000, time.addSecs(2)));
    record.append(anna, answer(Times, 7, 8, First, 2400, time));
    record.append(anna, answer(Times, 7, 9, Retry, 5100, time.addSecs(4)));
    // Behind a byte-order mark, every line ends in CR LF.
    const QString header = QStringLiteral("\uFEFFKind;Zeit;Rechenart;Reihe;Zahl;Ergebnis;Millisekunden\r\n");
    EXPECT_EQ(progressCsv(record),
        (header
            + QStringLiteral(
                "Anna;2026-05-11 16:42:13;mal;7;8;richtig;2400\r\n"
                "\"Zoë; \"\"Maus\"\"\";2026-05-11 16:42:15;geteilt;1000;9;Lösung gezeigt;12000\r\n"
                "Anna;2026-05-11 16:42:17;mal;7;9;richtig beim zweiten Versuch;5100\r\n"))
            .toUtf8());
    // With a child given, the header stays and the other child's line drops out.
    EXPECT_EQ(progressCsv(record, anna),
        (header
            + QStringLiteral("Anna;2026-05-11 16:42:13;mal;7;8;richtig;2400\r\n"
                             "Anna;2026-05-11 16:42:17;mal;7;9;richtig beim zweiten Versuch;5100\r\n"))
            .toUtf8());
}

TEST_F(ProgressModelTest, CsvIsSavedWholeOrTheOldFileStays)
{
    const qint64 anna = *record.addChild(QStringLiteral("Anna"));
    record.append(anna, answer(Times, 7, 8, First, 2400, Noon));
    const QString path = folder.filePath(QStringLiteral("export.csv"));
    QString error;
    // No child given means the answers of all children, as in the one-argument call it is compared
    // with.
    ASSERT_TRUE(saveProgressCsv(record, std::nullopt, path, error));
    QFile file(path);
    // Opened without text mode, so the CR LF line ends are compared byte for byte.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), progressCsv(record));
    file.close();

    // The folder does not exist, so saving must return false and name the file in the error text.
    EXPECT_FALSE(saveProgressCsv(record, anna, folder.filePath(QStringLiteral("no/such/folder.csv")), error));
    EXPECT_TRUE(error.contains(QStringLiteral("folder.csv")));
}
}

int main(int argc, char** argv)
{
    // Runs first to take GoogleTest's own options out of the arguments before Qt sees them.
    testing::InitGoogleTest(&argc, argv);
    // Has to exist before the first test opens a record, since Qt loads its database drivers as
    // plugins, and lives until the tests are done.
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
