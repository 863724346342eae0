// SPDX-License-Identifier: GPL-3.0-or-later
// The class as the teacher sees it, without a window and without a server:
// answers in, each child's map, the class table and the heat map out. A
// child's map must say what the parent's map says of the same answers in
// the local record.
#include "classroom/classrecord.h"
#include "classroom/classtablemodel.h"
#include "classroom/weakfactsmodel.h"
#include "facts/facttext.h"
#include "progress/practicerecord.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {
// Hand-made answers go through standingOf() for one child or through ClassRecord for a whole
// class, and the results are read back directly or through the two table models after setRecord().
// The first test takes a PracticeRecord on disk as its reference; the others compare with numbers
// worked out by hand. Answer times are counted back from one fixed day, so states, due dates and
// weekly counts do not move with the calendar. Each test builds its own data and shares no state
// with another.
constexpr auto Times = Operation::Multiplication;
constexpr auto Divide = Operation::Division;
const QDate Today(2026, 5, 13); // a Wednesday
// The zone decides on which day an answer falls. Times are made in it and the same zone is handed
// to the code under test, so both agree on the days.
const QTimeZone Zone = QTimeZone::systemTimeZone();

// The minute counts from 16:00 local time and puts the answers of one day in order: answer(2, 55,
// ...) is 11 May, 16:55. Keep it below 480, since QTime wraps at midnight without moving the date.
RecordedAnswer answer(
    int daysAgo, int minute, Fact fact, Outcome result = Outcome::RightFirstTry, int milliseconds = 1500)
{
    return RecordedAnswer { fact, result, milliseconds,
        QDateTime(Today.addDays(-daysAgo), QTime(16, 0).addSecs(60 * minute), Zone).toUTC() };
}

// Right at once on three days with growing gaps: sure from the third day on,
// due again a week later.
QList<RecordedAnswer> madeSure(Fact fact, int firstDaysAgo)
{
    // With firstDaysAgo 6 the answers lie 6, 5 and 2 days ago, and the fact is sure and not yet
    // due. With 20 the last one lies 16 days ago, so the week has passed and the fact is due.
    // Below 4 the last answer would lie after Today.
    return { answer(firstDaysAgo, 0, fact), answer(firstDaysAgo - 1, 0, fact),
        answer(firstDaysAgo - 4, 0, fact) };
}

// Seven weeks of answers to a few rows, right, retried, solved and slow.
QList<RecordedAnswer> longHistory()
{
    QList<RecordedAnswer> answers;
    // Steps through 17 days, from 50 days ago to 2 days ago; 0 is not reached. With 29 answers a
    // day and the one after the loop the history has 494.
    for (int daysAgo = 50; daysAgo >= 0; daysAgo -= 3)
        for (int number = 1; number <= 10; ++number) {
            // Mixing day and number shifts the outcomes, so the same fact meets different ones
            // over the weeks.
            const int turn = daysAgo + number;
            // The 7 is tested first: a turn of 35, from 32 days ago and number 3, divides by both
            // and becomes Solved.
            const Outcome result = turn % 7 == 0 ? Outcome::Solved
                : turn % 5 == 0                  ? Outcome::RightAfterRetry
                                                 : Outcome::RightFirstTry;
            // Times run from 800 to 3800 milliseconds. The three groups of a day use minutes 1 to
            // 10, 21 to 30 and 41 to 49, so no two answers share a time and their order is fixed.
            answers << answer(daysAgo, number, Fact { Times, 7, number }, result, 800 + 300 * (turn % 11));
            answers << answer(daysAgo, 20 + number, Fact { Times, 3, number });
            if (number < 10)
                answers << answer(daysAgo, 40 + number, Fact { Divide, 4, number }, result);
        }
    // A row beyond ten, at minute 55 and so the latest answer of the whole history.
    answers << answer(2, 55, Fact { Times, 13, 4 }, Outcome::Solved);
    return answers;
}
}

TEST(ClassRecord, AChildsMapSaysWhatTheParentsMapSaysOfTheSameAnswers)
{
    // The empty history matters too: both sides then have no summaries, and the texts and the
    // chart must still agree.
    const struct {
        const char* name;
        QList<RecordedAnswer> answers;
    } cases[] = {
        { "never practised", {} },
        { "a few days this week",
            madeSure(Fact { Times, 6, 6 }, 6) + QList { answer(0, 5, Fact { Times, 6, 7 }) } },
        { "seven weeks, every outcome", longHistory() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, or the answers of the case before would still be in the
        // record.
        QTemporaryDir folder;
        PracticeRecord record(folder.filePath(QStringLiteral("fortschritt.sqlite")));
        ASSERT_EQ(record.open(), RecordOpen::Opened);
        const qint64 child = *record.addChild(QStringLiteral("Lena"));
        for (const RecordedAnswer& given : c.answers)
            ASSERT_TRUE(record.append(child, given));
        const MasteryMap parents = MasteryMap::read(record, child, Today);
        // The local record's summaries are the reference. They are compared index by index below,
        // so the order of the facts has to agree as well.
        const QList<FactSummary> expected = record.factSummaries(child, Today);

        const ChildStanding standing
            = standingOf(ClassChild { QUuid::createUuid(), QStringLiteral("Lena") }, c.answers, Today, Zone);
        // ASSERT, since the loop would otherwise read past the end of the shorter list.
        ASSERT_EQ(standing.summaries.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const FactSummary& want = expected[i];
            const FactSummary& got = standing.summaries[i];
            SCOPED_TRACE(historyText(want, Today).toStdString());
            EXPECT_EQ(got.fact, want.fact);
            EXPECT_EQ(got.state, want.state);
            EXPECT_EQ(got.due, want.due);
            EXPECT_EQ(got.answerCount, want.answerCount);
            EXPECT_EQ(got.rightFirstTryCount, want.rightFirstTryCount);
            EXPECT_EQ(got.lastAnswer, want.lastAnswer);
            EXPECT_EQ(got.lastMiss, want.lastMiss);
            // The mean is a floating-point number that two calculations may round differently, so
            // it is compared within a few units in the last place.
            EXPECT_DOUBLE_EQ(got.meanMilliseconds, want.meanMilliseconds);
        }
        const MasteryMap& map = standing.map;
        EXPECT_EQ(map.summaryText(), parents.summaryText());
        EXPECT_EQ(map.effortText(), parents.effortText());
        ASSERT_EQ(map.chart().size(), parents.chart().size());
        for (qsizetype i = 0; i < parents.chart().size(); ++i) {
            EXPECT_EQ(map.chart()[i].label(), parents.chart()[i].label());
            EXPECT_EQ(map.chart()[i].tasks, parents.chart()[i].tasks) << i;
            EXPECT_EQ(map.chart()[i].sure, parents.chart()[i].sure) << i;
        }
        // Besides the summaries, the standing keeps the answers themselves, none dropped.
        EXPECT_EQ(standing.answers.size(), c.answers.size());
    }
}

TEST(ClassRecord, TakesEachChildsAnswersByTheirOwnTimeNotTheOrderTheyArrived)
{
    const Fact fact { Times, 8, 7 };
    // A PC that was offline sends the miss of three days ago after the
    // answers of the days since.
    const QList<RecordedAnswer> arrived
        = { answer(5, 0, fact), answer(4, 0, fact), answer(1, 0, fact), answer(3, 0, fact, Outcome::Solved) };
    const ChildStanding standing
        = standingOf(ClassChild { QUuid::createUuid(), QStringLiteral("Tim") }, arrived, Today, Zone);
    // Four answers to one fact make one summary.
    ASSERT_EQ(standing.summaries.size(), 1);
    // In the order given the miss, filed under the latest day, would leave
    // the fact to practise; by time the answer after it made it good.
    EXPECT_EQ(standing.summaries.first().state, FactState::AlmostSure);
    EXPECT_EQ(standing.practise, 0);
    // The kept answers are in order of time. The newest is arrived[2], from yesterday, not the
    // miss that came in last.
    EXPECT_EQ(standing.answers.first().time, arrived.first().time);
    EXPECT_EQ(standing.answers.last().time, arrived[2].time);
}

TEST(ClassRecord, CountsEachChildsStatesAndWeekAndTheChildrenNotSureOfEachFact)
{
    const ClassChild lena { QUuid::createUuid(), QStringLiteral("Lena") };
    const ClassChild tim { QUuid::createUuid(), QStringLiteral("Tim") };
    const ClassChild mia { QUuid::createUuid(), QStringLiteral("Mia") };
    // Not handed to the ClassRecord below, so this id turns up in the answers alone.
    const ClassChild stranger { QUuid::createUuid(), QStringLiteral("nicht in der Klasse") };
    QList<ClassAnswer> answers;
    const auto give = [&](const ClassChild& child, const QList<RecordedAnswer>& given) {
        for (const RecordedAnswer& one : given)
            answers.append(ClassAnswer { child.id, one });
    };
    // 7 × 8 was last right two days ago and is sure. 3 × 3 was last right 16 days ago and is due
    // again, which takes it out of the sure ones.
    give(lena, madeSure(Fact { Times, 7, 8 }, 6) + madeSure(Fact { Times, 3, 3 }, 20));
    // Right only after a retry, which makes 4 × 4 one to practise. With Monday's 7 × 8 it gives
    // two tasks this week, and 90 and 1.5 seconds make 2 minutes.
    give(lena, { answer(0, 1, Fact { Times, 4, 4 }, Outcome::RightAfterRetry, 90000) });
    give(tim, madeSure(Fact { Times, 7, 8 }, 5));
    // 2 × 9 is to practise. 2 × 8, right just once, counts as neither sure, due nor to practise.
    // This week has yesterday's two answers, 3 seconds that show as 1 minute.
    give(tim, { answer(1, 0, Fact { Times, 2, 9 }, Outcome::Solved), answer(9, 0, Fact { Times, 2, 8 }) });
    give(stranger, madeSure(Fact { Times, 5, 5 }, 6));
    const ClassRecord record({ lena, tim, mia }, answers, Today, Zone);

    ASSERT_EQ(record.children().size(), 3);
    // Lena's 3 + 3 + 1 and Tim's 3 + 1 + 1 make 12.
    EXPECT_EQ(record.answerCount(), 12) << "the stranger's answers are left out";
    EXPECT_EQ(record.indexOf(mia.id), 2);
    // An id outside the class gives -1, so check the result before using it as an index.
    EXPECT_EQ(record.indexOf(stranger.id), -1);
    const struct {
        const char* name;
        int sure, due, practise, tasksThisWeek, minutesThisWeek;
        bool practised;
    } rows[] = {
        { "Lena", 1, 1, 1, 2, 2, true },
        { "Tim", 1, 0, 1, 2, 1, true },
        { "Mia", 0, 0, 0, 0, 0, false },
    };
    // The children stay in the order they were given in, which is what lets the rows be matched by
    // index.
    for (qsizetype i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].name);
        const ChildStanding& standing = record.children()[i];
        EXPECT_EQ(standing.child.name, QString::fromUtf8(rows[i].name));
        EXPECT_EQ(standing.sure, rows[i].sure);
        EXPECT_EQ(standing.due, rows[i].due);
        EXPECT_EQ(standing.practise, rows[i].practise);
        EXPECT_EQ(standing.effort().tasksThisWeek, rows[i].tasksThisWeek);
        EXPECT_EQ(standing.effort().minutesThisWeek, rows[i].minutesThisWeek);
        // Without answers the last practice is an invalid time, not some early date.
        EXPECT_EQ(standing.effort().lastPractice.isValid(), rows[i].practised);
    }

    const struct {
        Fact fact;
        int notSure;
    } facts[] = {
        { Fact { Times, 7, 8 }, 1 }, // Lena and Tim sure, Mia never asked
        { Fact { Times, 3, 3 }, 3 }, // Lena's is due again: not sure
        { Fact { Times, 5, 5 }, 3 }, // only the stranger knows it
        { Fact { Times, 2, 9 }, 3 },
    };
    // The count runs over the whole class, including children never asked. A fact nobody in the
    // class has met therefore gives 3 of 3.
    for (const auto& f : facts)
        EXPECT_EQ(record.notSureCount(f.fact), f.notSure) << factText(f.fact, FactFormat::Map);
}

TEST(ClassTableModel, ShowsAndSortsEachColumnAsItsValue)
{
    const ClassChild lena { QUuid::createUuid(), QStringLiteral("Lena") };
    const ClassChild mia { QUuid::createUuid(), QStringLiteral("mia") };
    QList<ClassAnswer> answers;
    // 9 × 9 ends yesterday and 7 × 8 the day before, so the last answer in the list is also the
    // newest, as the check of the last practice needs.
    for (const RecordedAnswer& one : madeSure(Fact { Times, 7, 8 }, 6) + madeSure(Fact { Times, 9, 9 }, 5))
        answers.append(ClassAnswer { lena.id, one });
    ClassTableModel model;
    model.setRecord(ClassRecord({ lena, mia }, answers, Today, Zone));
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), ClassTableModel::ColumnCount);
    const QStringList headings = { "Kind", "sicher", "fällig", "üben", "zuletzt geübt",
        "Aufgaben diese Woche", "Minuten diese Woche" };
    for (int column = 0; column < model.columnCount(); ++column) {
        // The accessible heading is a single line. The displayed one may be broken to keep the
        // column narrow, so line breaks are turned into blanks before comparing.
        EXPECT_EQ(
            model.headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString(), headings[column]);
        EXPECT_EQ(model.headerData(column, Qt::Horizontal).toString().replace('\n', ' '), headings[column]);
    }

    const auto cell = [&](int row, int column, int role = Qt::DisplayRole) {
        return model.data(model.index(row, column), role);
    };
    EXPECT_EQ(cell(0, ClassTableModel::Sure).toString(), QStringLiteral("2"));
    EXPECT_EQ(cell(0, ClassTableModel::LastPractice).toString(),
        answers.last().answer.time.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    EXPECT_EQ(cell(1, ClassTableModel::LastPractice).toString(), QStringLiteral("noch nie"));
    EXPECT_EQ(cell(1, ClassTableModel::Name, Qt::AccessibleTextRole).toString(), QStringLiteral("mia"));
    // Numbers sort as numbers, a child never practised first, names by
    // their letters whatever their case.
    EXPECT_LT(cell(1, ClassTableModel::LastPractice, ClassTableModel::SortRole).toLongLong(),
        cell(0, ClassTableModel::LastPractice, ClassTableModel::SortRole).toLongLong());
    // The type is checked because text would sort "10" before "2".
    EXPECT_EQ(cell(0, ClassTableModel::Sure, ClassTableModel::SortRole).metaType().id(), QMetaType::Int);
    EXPECT_LT(cell(0, ClassTableModel::Name, ClassTableModel::SortRole).toString(),
        cell(1, ClassTableModel::Name, ClassTableModel::SortRole).toString());
}

TEST(WeakFactsModel, GivesEachFactOfTheTableTheChildrenNotSureAndAStepOfTheirShare)
{
    const ClassChild lena { QUuid::createUuid(), QStringLiteral("Lena") };
    const ClassChild tim { QUuid::createUuid(), QStringLiteral("Tim") };
    const ClassChild mia { QUuid::createUuid(), QStringLiteral("Mia") };
    QList<ClassAnswer> answers;
    // All three are sure of 2 × 5, and Lena alone of 7 × 8. This gives the two ends and a middle
    // value: 0, 2 and 3 not sure.
    for (const ClassChild& child : { lena, tim, mia })
        for (const RecordedAnswer& one : madeSure(Fact { Times, 2, 5 }, 6))
            answers.append(ClassAnswer { child.id, one });
    for (const RecordedAnswer& one : madeSure(Fact { Times, 7, 8 }, 6))
        answers.append(ClassAnswer { lena.id, one });
    WeakFactsModel model;
    model.setRecord(ClassRecord({ lena, tim, mia }, answers, Today, Zone));
    ASSERT_EQ(model.rowCount(), 10);
    ASSERT_EQ(model.columnCount(), 10);
    // Row 7, number 8 is 8 × 7.
    const QModelIndex sevenEight = model.index(6, 7);
    // Row and column count from 0, and the table and its numbers from 1. The spoken text puts the
    // number first, "8 × 7", while the Fact holds row 7 first.
    EXPECT_EQ(model.fact(sevenEight), (Fact { Times, 7, 8 }));
    EXPECT_EQ(model.data(sevenEight).toString(), QStringLiteral("2"));
    EXPECT_EQ(model.data(sevenEight, Qt::AccessibleTextRole).toString(),
        QStringLiteral("8 × 7: 2 von 3 Kindern noch nicht sicher"));
    EXPECT_EQ(model.data(model.index(1, 4)).toString(), QStringLiteral("0"));
    EXPECT_EQ(model.data(model.index(1, 4), WeakFactsModel::StepRole).toInt(), 0);
    // Nobody was asked 10 × 10, so the whole class is not sure and the field gets the highest
    // step.
    EXPECT_EQ(model.data(model.index(9, 9), WeakFactsModel::StepRole).toInt(), WeakFactsModel::Steps - 1);

    // Step 0 means nobody and step 4 the whole class; the shares between are cut into thirds, with
    // the upper edge belonging to the lower step. Of 24, 8 gives 1, 9 gives 2, 16 gives 2 and 17
    // gives 3. One sure child of 25 is enough to stay below 4. An empty class gives 0 and must not
    // divide by its size.
    const struct {
        int notSure, children, step;
    } steps[] = {
        { 0, 25, 0 },
        { 1, 25, 1 },
        { 8, 24, 1 },
        { 9, 24, 2 },
        { 16, 24, 2 },
        { 17, 24, 3 },
        { 24, 25, 3 },
        { 25, 25, 4 },
        { 1, 1, 4 },
        { 0, 0, 0 },
        { 1, 2, 2 },
    };
    for (const auto& s : steps)
        EXPECT_EQ(WeakFactsModel::stepOf(s.notSure, s.children), s.step) << s.notSure << " of " << s.children;
}
