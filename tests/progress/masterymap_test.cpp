// SPDX-License-Identifier: GPL-3.0-or-later
// What the map tells a parent, without a window: the chart's weeks or days,
// the effort figures, the line of what to practise next, and the record's
// day totals they are read from (kept with every answer, and made for an
// older file when it is opened).
#include "progress/masterymap.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {
constexpr auto Times = Operation::Multiplication;
constexpr auto Divide = Operation::Division;
const QDate Today(2026, 5, 13); // a Wednesday; its Monday is 11 May

// A negative daysAgo gives a day after Today. The last answer is at 17:05 of that day, the time
// the effort text repeats.
PracticeDay practised(int daysAgo, int answers, qint64 milliseconds = 60000)
{
    const QDate day = Today.addDays(-daysAgo);
    return PracticeDay { day, answers, milliseconds, QDateTime(day, QTime(17, 5)) };
}

// Sets just what the summary line is tested with; the other figures keep their defaults.
FactSummary summary(Operation kind, int row, int number, FactState state)
{
    FactSummary fact;
    fact.fact = Fact { kind, row, number };
    fact.state = state;
    fact.answerCount = 1;
    return fact;
}
}

TEST(MasteryMapChart, ShowsDaysUntilFourCalendarWeeksArePractisedThenTheWeeks)
{
    // Days are shown from the first practice on, but at least seven: 14 days ago is 29 April,
    // which makes 15 with today. Practice 20 days ago falls in the week of Monday 20 April, the
    // fourth calendar week back counting this one, so the chart turns to weeks, KW 17 to KW 20.
    // Practice 300 days ago is left out and doesn't stretch the chart. Tomorrow's 7 tasks are left
    // out too, though tomorrow lies in the last week shown.
    const struct {
        const char* name;
        std::vector<PracticeDay> days;
        int periods;
        const char* first;
        const char* last;
        int lastTasks;
        int allTasks;
    } cases[] = {
        { "never practised: the last seven days", {}, 7, "7.5.", "13.5.", 0, 0 },
        { "two days this week", { practised(2, 3), practised(0, 5) }, 7, "7.5.", "13.5.", 5, 8 },
        { "from a day two weeks ago on", { practised(14, 4), practised(1, 6) }, 15, "29.4.", "13.5.", 0, 10 },
        { "the fourth calendar week back: weeks", { practised(20, 4), practised(0, 2) }, 4, "KW 17", "KW 20",
            2, 6 },
        { "two months: from that week on", { practised(60, 9), practised(30, 1) }, 10, "KW 11", "KW 20", 0,
            10 },
        { "long ago is beyond the chart", { practised(300, 9), practised(1, 2) }, 7, "7.5.", "13.5.", 0, 2 },
        { "a day after today counts nowhere", { practised(25, 1), practised(-1, 7) }, 5, "KW 16", "KW 20", 0,
            1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<ChartPeriod> chart
            = chartPeriodsOf(QList<PracticeDay>(c.days.begin(), c.days.end()), Today);
        // Fatal, because first() and last() below need a chart that isn't empty.
        ASSERT_EQ(chart.size(), c.periods);
        EXPECT_EQ(chart.first().label(), QString::fromUtf8(c.first));
        EXPECT_EQ(chart.last().label(), QString::fromUtf8(c.last));
        EXPECT_EQ(chart.last().tasks, c.lastTasks);
        int all = 0;
        for (qsizetype i = 0; i < chart.size(); ++i) {
            all += chart[i].tasks;
            // A period is a day exactly when it starts and ends on the same date, so the labels
            // and the dates can't disagree about the kind.
            EXPECT_EQ(chart[i].isDay(), chart[i].first == chart[i].last);
            if (i > 0) {
                EXPECT_EQ(chart[i].first, chart[i - 1].last.addDays(1)) << "no gaps, in order";
            }
        }
        // The sum shows that no practice day within the chart is lost or counted twice, which the
        // last period alone wouldn't tell.
        EXPECT_EQ(all, c.allTasks);
    }
}

TEST(MasteryMapEffort, CountsDaysTasksAndMinutesOfTheWeekAndTheMonth)
{
    // The week began on Monday, 11 May, so just yesterday belongs to it. The month takes in 4 May
    // as well, but not 30 April.
    const QList<PracticeDay> days = {
        practised(13, 5, 1000), // 30 April: last month
        practised(9, 20, 600000), // 4 May
        practised(1, 10, 90000), // yesterday
    };
    const PracticeEffort effort = effortOf(days, Today);
    EXPECT_EQ(effort.daysThisWeek, 1);
    EXPECT_EQ(effort.tasksThisWeek, 10);
    // 90000 ms are one and a half minutes, rounded up to 2.
    EXPECT_EQ(effort.minutesThisWeek, 2) << "a minute begun counts";
    EXPECT_EQ(effort.daysThisMonth, 2);
    EXPECT_EQ(effort.tasksThisMonth, 30);
    // 600000 and 90000 ms make 11.5 minutes, rounded up to 12.
    EXPECT_EQ(effort.minutesThisMonth, 12);
    EXPECT_EQ(effort.lastPractice, QDateTime(Today.addDays(-1), QTime(17, 5)));
    // One day is written "an einem Tag", more as a figure. Yesterday is named by word, counted
    // from the Today given to the map.
    EXPECT_EQ(MasteryMap({}, {}, effort, Today).effortText(),
        QStringLiteral("Diese Woche: an einem Tag, 10 Aufgaben, 2 Minuten · diesen Monat: an 2 Tagen, "
                       "30 Aufgaben, 12 Minuten · zuletzt geübt gestern um 17:05 Uhr."));
    // 4 May lies in the month but before this week, so the week reads "nicht geübt". One second
    // already makes "1 Minute", in the singular, and a day before yesterday is written as a date.
    EXPECT_EQ(MasteryMap({}, {}, effortOf({ practised(9, 1, 1000) }, Today), Today).effortText(),
        QStringLiteral("Diese Woche: nicht geübt · diesen Monat: an einem Tag, 1 Aufgabe, 1 Minute · zuletzt "
                       "geübt am 04.05.2026 um 17:05 Uhr."));
    EXPECT_EQ(
        MasteryMap({}, {}, effortOf({}, Today), Today).effortText(), QStringLiteral("Noch nicht geübt."));
}

TEST(MasteryMapSummary, NamesTheRowToPractiseNext)
{
    // Ten rows of ten and ten rows of nine, 190 facts. The last one added is row 10, number 9 of
    // the division, which a case below drops to leave one new fact.
    QList<FactSummary> allSure;
    for (Operation kind : { Times, Divide })
        for (int row = 1; row <= 10; ++row)
            for (int number = 1; number <= numbersInRow(kind); ++number)
                allSure << summary(kind, row, number, FactState::Sure);
    // The row is chosen in stages. Facts to practise and due ones come first, counted together:
    // row 4 with one and two beats row 7 with one. A single fact to practise also beats two almost
    // sure ones. Without either, the row with the most almost sure facts is named, and after that
    // one with new facts. The total starts at 190, facts not in the list being new, and a row
    // beyond ten adds its own ten. Due facts aren't counted as sure.
    const struct {
        const char* name;
        QList<FactSummary> facts;
        const char* text;
    } cases[] = {
        { "nothing practised", {},
            "0 von 190 Aufgaben sicher. Als Nächstes: die 1er-Reihe (10 neue Aufgaben)" },
        { "the row with the most to practise",
            { summary(Times, 7, 1, FactState::Practise), summary(Times, 7, 2, FactState::Practise),
                summary(Divide, 3, 1, FactState::Practise), summary(Times, 2, 2, FactState::Sure) },
            "1 von 190 Aufgaben sicher. Als Nächstes: die 7er-Reihe (2 Aufgaben üben)" },
        { "a division row",
            { summary(Divide, 3, 1, FactState::Practise), summary(Times, 9, 2, FactState::AlmostSure),
                summary(Times, 9, 3, FactState::AlmostSure) },
            "0 von 190 Aufgaben sicher. Als Nächstes: die 3er-Reihe beim Teilen (1 Aufgabe üben)" },
        { "nothing to practise: the most almost sure, other rows too",
            { summary(Times, 13, 1, FactState::AlmostSure), summary(Times, 13, 2, FactState::AlmostSure),
                summary(Times, 2, 1, FactState::AlmostSure) },
            "0 von 200 Aufgaben sicher. Als Nächstes: die 13er-Reihe (2 Aufgaben fast sicher)" },
        { "all sure", allSure, "190 von 190 Aufgaben sicher. Alle Aufgaben sind sicher." },
        { "due facts count with those to practise",
            { summary(Times, 7, 1, FactState::Practise), summary(Times, 4, 1, FactState::Due),
                summary(Times, 4, 2, FactState::Due), summary(Times, 4, 3, FactState::Practise),
                summary(Divide, 2, 2, FactState::Due), summary(Times, 5, 5, FactState::Sure) },
            "1 von 190 Aufgaben sicher, 3 heute fällig. Als Nächstes: die 4er-Reihe (1 Aufgabe üben, 2 "
            "fällig)" },
        { "only due", { summary(Divide, 6, 1, FactState::Due) },
            "0 von 190 Aufgaben sicher, 1 heute fällig. Als Nächstes: die 6er-Reihe beim Teilen (1 fällig)" },
        { "all sure but one new fact", QList<FactSummary>(allSure.begin(), allSure.end() - 1),
            "189 von 190 Aufgaben sicher. Als Nächstes: die 10er-Reihe beim Teilen (1 neue Aufgabe)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MasteryMap(c.facts, {}, {}, Today).summaryText(), QString::fromUtf8(c.text));
    }
}

class PracticeDaysTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_EQ(record.open(), RecordOpen::Opened);
        anna = *record.addChild(QStringLiteral("Anna"));
        ben = *record.addChild(QStringLiteral("Ben"));
        // ASSERT_TRUE leaves the function it stands in with an empty return, so the lambda must
        // have no result.
        const auto give = [&](qint64 child, QDate day, QTime time, int ms) {
            ASSERT_TRUE(record.append(child,
                RecordedAnswer { Fact { Times, 7, 3 }, Outcome::RightFirstTry, ms, QDateTime(day, time) }));
        };
        // Late in the evening and early the next morning are two days.
        give(anna, Today.addDays(-1), QTime(23, 50), 1000);
        // Recorded after the answer of 23:50 though it was given earlier that day. The day's last
        // answer must therefore be the latest time, not the last one added.
        give(anna, Today.addDays(-1), QTime(8, 0), 2000);
        // Twenty minutes after the one at 23:50, but on the next local day. Counted by UTC, it
        // would fall on the day before in a zone some hours ahead.
        give(anna, Today, QTime(0, 10), 4000);
        // On a day Anna practised too, so totals that mixed the children would show up in her
        // count.
        give(ben, Today, QTime(12, 0), 8000);
    }
    // Shared by both tests, so that totals kept with each answer and totals made later from the
    // answers are held to the same figures.
    void expectAnnasDays(const PracticeRecord& opened)
    {
        const QList<PracticeDay> days = opened.practiceDays(anna);
        // Fatal, as both entries are read by index below.
        ASSERT_EQ(days.size(), 2) << opened.lastError().toStdString();
        EXPECT_EQ(days[0].day, Today.addDays(-1));
        EXPECT_EQ(days[0].answers, 2);
        // The 1000 and 2000 ms of yesterday; today's 4000 ms stay apart.
        EXPECT_EQ(days[0].milliseconds, 3000);
        EXPECT_EQ(days[0].lastAnswer, QDateTime(Today.addDays(-1), QTime(23, 50)));
        EXPECT_EQ(days[1].day, Today);
        EXPECT_EQ(days[1].answers, 1);
        EXPECT_EQ(opened.practiceDays(anna, Today).size(), 1) << "from a day on";
        EXPECT_EQ(opened.firstPracticeDay(anna), Today.addDays(-1));
    }

    // Declared before the record: members are destroyed in reverse order, so the database is let
    // go before its folder is deleted.
    QTemporaryDir folder;
    PracticeRecord record { folder.filePath(QStringLiteral("fortschritt.sqlite")) };
    qint64 anna = 0;
    qint64 ben = 0;
};

TEST_F(PracticeDaysTest, EachAnswerAddsToItsChildsLocalDay)
{
    expectAnnasDays(record);
    EXPECT_EQ(record.practiceDays(ben).size(), 1);
    // Removing a child must take its day totals along and leave those of the other child alone.
    ASSERT_TRUE(record.removeChild(anna));
    EXPECT_TRUE(record.practiceDays(anna).isEmpty());
    EXPECT_FALSE(record.firstPracticeDay(anna).isValid());
    EXPECT_EQ(record.practiceDays(ben).size(), 1);
}

TEST_F(PracticeDaysTest, AFileWithoutDayTotalsGetsThemFromItsAnswers)
{
    // The file as the version before kept it: answers, no day totals.
    {
        // A connection under its own name, so it doesn't replace another one. The block ends the
        // lives of db and query before removeDatabase, which warns if the connection is still in
        // use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
        db.setDatabaseName(record.filePath());
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        // The trigger is what adds a new answer to the totals, so it goes together with the table
        // it writes to.
        ASSERT_TRUE(query.exec(QStringLiteral("DROP TRIGGER practice_days_on_answer")));
        ASSERT_TRUE(query.exec(QStringLiteral("DROP TABLE practice_days")));
        // The older number makes the next open() bring the file up to date and so build the
        // totals.
        ASSERT_TRUE(query.exec(QStringLiteral("UPDATE schema_version SET version = 5")));
        // Releases the statement, so that the connection can be closed with nothing pending.
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("older"));
    PracticeRecord reopened(record.filePath());
    ASSERT_EQ(reopened.open(), RecordOpen::Opened) << reopened.lastError().toStdString();
    expectAnnasDays(reopened);
    // And new answers are added from then on.
    ASSERT_TRUE(reopened.append(
        anna, RecordedAnswer { Fact { Divide, 3, 4 }, Outcome::Solved, 500, QDateTime(Today, QTime(9, 0)) }));
    // The answer from 0:10 and the new one make two. It was a solved division, so neither the
    // outcome nor the operation keeps an answer out of the totals. value(0) gives a default entry
    // for an empty list where an index would fail.
    EXPECT_EQ(reopened.practiceDays(anna, Today).value(0).answers, 2);
}
