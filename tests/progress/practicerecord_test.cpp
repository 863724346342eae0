// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/practicerecord.h"
#include "progress/practicerecorder.h"
#include "refusingrecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
// Builds an answer for the tests with its id left unset. Without a time argument the answer
// carries an invalid QDateTime. The record must cope with that: a child given such an answer still
// gets a valid lastPractised.
RecordedAnswer answer(Operation kind, int row, int number, Outcome result, int ms, QDateTime time = {})
{
    return RecordedAnswer { Fact { kind, row, number }, result, ms, time };
}

// Each test gets its own temporary folder, so no record carries over from one test to the next.
// filePath() lies in a "zumo" subfolder that does not exist at first. PracticeRecord::open() has
// to make it, and a test that writes the file itself must call mkpath() before.
class PracticeRecordTest : public testing::Test {
protected:
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test works on an
    // invalid folder.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString filePath() const { return folder.filePath(QStringLiteral("zumo/fortschritt.sqlite")); }

    // Removes itself with its contents when the fixture is destroyed. That is after the test body
    // has ended, so the records declared there are closed by then.
    QTemporaryDir folder;
};

TEST_F(PracticeRecordTest, DefaultPathIsInTheUsersDataFolder)
{
    // Has to be set before defaultPath() is asked. The variable holds for the whole process and
    // stays set afterwards; the other tests pass their path explicitly and do not depend on it.
    qputenv("XDG_DATA_HOME", folder.path().toUtf8());
    EXPECT_EQ(PracticeRecord::defaultPath(), folder.path() + QStringLiteral("/zumo/fortschritt.sqlite"));
}

TEST_F(PracticeRecordTest, ChildrenAreAddedRenamedAndRemovedWithTheirAnswers)
{
    PracticeRecord record(filePath());
    ASSERT_EQ(record.open(), RecordOpen::Opened);
    const auto anna = record.addChild(QStringLiteral("Anna"));
    const auto zoe = record.addChild(QStringLiteral("Zoë 👧 Łucja"));
    ASSERT_TRUE(anna && zoe);
    // Names are compared exactly and must be unique: a second "Anna" is refused, while "anna" in
    // lower case is a child of its own. A name of nothing but spaces is refused too. Renaming
    // obeys the same rule, so Anna cannot become "anna" once that name is taken.
    EXPECT_FALSE(record.addChild(QStringLiteral("Anna")));
    EXPECT_FALSE(record.addChild(QStringLiteral("   ")));
    EXPECT_TRUE(record.addChild(QStringLiteral("anna")));
    EXPECT_FALSE(record.renameChild(*anna, QStringLiteral("anna")));
    EXPECT_TRUE(record.renameChild(*anna, QStringLiteral("Anna-Lena")));

    // Zoë and Anna each get one answer, "anna" none. That is why children[2] below has no valid
    // lastPractised.
    ASSERT_TRUE(record.append(*zoe, answer(Operation::Multiplication, 7, 3, Outcome::RightFirstTry, 900)));
    ASSERT_TRUE(record.append(*anna, answer(Operation::Division, 4, 2, Outcome::Solved, 4000)));
    const QList<Child> children = record.children();
    ASSERT_EQ(children.size(), 3);
    EXPECT_EQ(children[0].name, QStringLiteral("Anna-Lena"));
    EXPECT_EQ(children[1].name, QStringLiteral("Zoë 👧 Łucja"));
    EXPECT_TRUE(children[1].lastPractised.isValid());
    EXPECT_FALSE(children[2].lastPractised.isValid());

    // The result tells whether there was a child to remove, so the second call with the same id
    // gives false.
    EXPECT_TRUE(record.removeChild(*zoe));
    EXPECT_FALSE(record.removeChild(*zoe));
    EXPECT_EQ(record.children().size(), 2);
    // Answers and the summaries per fact are checked separately, since both must go with the
    // child. Anna's single answer and summary show that the removal touched nobody else.
    EXPECT_TRUE(record.answers(*zoe).isEmpty());
    EXPECT_TRUE(record.factSummaries(*zoe, QDate::currentDate()).isEmpty());
    EXPECT_EQ(record.answers(*anna).size(), 1);
    EXPECT_EQ(record.factSummaries(*anna, QDate::currentDate()).size(), 1);
}

TEST_F(PracticeRecordTest, CurrentChildIsKeptInTheRecord)
{
    // Declared outside the block so that the id outlives the first record, which is closed at the
    // block's end. What the second record returns therefore comes from the file.
    qint64 ben = 0;
    {
        PracticeRecord record(filePath());
        ASSERT_EQ(record.open(), RecordOpen::Opened);
        EXPECT_FALSE(record.currentChild());
        record.addChild(QStringLiteral("Anna"));
        ben = *record.addChild(QStringLiteral("Ben"));
        // No child has this id. The choice is refused, and the valid one after it is accepted as
        // usual.
        EXPECT_FALSE(record.setCurrentChild(ben + 100));
        EXPECT_TRUE(record.setCurrentChild(ben));
    }
    PracticeRecord again(filePath());
    ASSERT_EQ(again.open(), RecordOpen::Opened);
    EXPECT_EQ(again.currentChild(), ben);
    // A removed child is nobody's current child any more.
    again.removeChild(ben);
    EXPECT_FALSE(again.currentChild());
    // Anna is the one child left, so she is taken without being chosen. With two or more left
    // nobody would be, as the next test shows.
    EXPECT_EQ(again.currentOrDefaultChild(), again.children().first().id);
}

TEST_F(PracticeRecordTest, AfterTheCurrentChildIsRemovedNobodyIsTakenUnasked)
{
    PracticeRecord record(filePath());
    ASSERT_EQ(record.open(), RecordOpen::Opened);
    const qint64 anna = *record.addChild(QStringLiteral("Anna"));
    const qint64 ben = *record.addChild(QStringLiteral("Ben"));
    const qint64 cleo = *record.addChild(QStringLiteral("Cleo"));
    ASSERT_TRUE(record.setCurrentChild(cleo));
    ASSERT_TRUE(record.removeChild(cleo));
    // currentChild() reports a choice, currentOrDefaultChild() may also make one. With Anna and
    // Ben both left there is nothing to decide by, so both come back empty.
    EXPECT_FALSE(record.currentChild());
    EXPECT_FALSE(record.currentOrDefaultChild()) << "two children left, none chosen";

    // The next child set up may be given the removed child's id; it does not
    // inherit the choice, here or in the next program.
    const qint64 dora = *record.addChild(QStringLiteral("Dora"));
    EXPECT_FALSE(record.currentChild()) << "Dora has id " << dora << ", Cleo had " << cleo;
    {
        // A second record on the same file while the first is still open stands for another
        // program. It has no choice of its own in memory and shows what the file holds.
        PracticeRecord next(filePath());
        ASSERT_EQ(next.open(), RecordOpen::Opened);
        EXPECT_FALSE(next.currentChild());
    }

    // With one child left that one is taken.
    ASSERT_TRUE(record.removeChild(dora));
    ASSERT_TRUE(record.removeChild(anna));
    // This call makes Ben the current child as a side effect. currentChild(), which was empty
    // before, returns him in the next line.
    EXPECT_EQ(record.currentOrDefaultChild(), ben);
    EXPECT_EQ(record.currentChild(), ben);
}

TEST_F(PracticeRecordTest, AChildChosenHereStaysChosenWhatEverTheFileSays)
{
    PracticeRecord here(filePath());
    ASSERT_EQ(here.open(), RecordOpen::Opened);
    const qint64 anna = *here.addChild(QStringLiteral("Anna"));
    const qint64 ben = *here.addChild(QStringLiteral("Ben"));
    const qint64 cleo = *here.addChild(QStringLiteral("Cleo"));
    // Stored in the file and remembered by this object. The object's own memory must win later,
    // when the file already names Ben.
    ASSERT_TRUE(here.setCurrentChild(anna));

    // Another program chooses Ben: its own answers go to Ben, ours to Anna.
    PracticeRecord there(filePath());
    ASSERT_EQ(there.open(), RecordOpen::Opened);
    ASSERT_TRUE(there.setCurrentChild(ben));
    EXPECT_EQ(here.currentChild(), anna);
    EXPECT_EQ(there.currentChild(), ben);

    // A choice the file refuses is told (false) and holds all the same.
    ASSERT_TRUE(refuseSettingsWrites(filePath()));
    EXPECT_FALSE(here.setCurrentChild(cleo));
    EXPECT_EQ(here.currentChild(), cleo);
    PracticeRecord later(filePath());
    ASSERT_EQ(later.open(), RecordOpen::Opened);
    EXPECT_EQ(later.currentChild(), ben) << "the file keeps the last choice it could store";
}

TEST_F(PracticeRecordTest, WithNoChildTheDefaultChildIsMadeOnce)
{
    PracticeRecord record(filePath());
    ASSERT_EQ(record.open(), RecordOpen::Opened);
    // The first call finds no child, makes one named "Kind" and chooses it. The second call must
    // find that child again and not make another, hence the equal ids and the list of one.
    const auto first = record.currentOrDefaultChild();
    const auto second = record.currentOrDefaultChild();
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    ASSERT_EQ(record.children().size(), 1);
    EXPECT_EQ(record.children().first().name, QStringLiteral("Kind"));
    EXPECT_EQ(record.currentChild(), first);
}

// Lets a test compare the names and their order in one expectation, with a readable difference
// when it fails.
QStringList namesOf(const QList<Child>& children)
{
    QStringList names;
    for (const Child& child : children)
        names << child.name;
    return names;
}

// A child as the class lists it: known by classId, with 0 as id because the record gives its own
// id when mirroring. The name is read as UTF-8, which "Özlem" needs.
Child classChild(const char* id, const char* name)
{
    return Child { 0, QString::fromUtf8(name), {}, QUuid::fromString(QLatin1String(id)) };
}

// Fixed ids let one test mirror the same child several times, under another name or after an
// absence, and check that the record recognises it.
const char* const AnnaId = "1b4e28ba-2fa1-11d2-883f-0016d3cca427";
const char* const BenId = "6f8c2a54-0000-4c1e-9a5e-1f5d7e3c2b01";
const char* const OezlemId = "0d9f8e7c-6b5a-4948-8b7c-6d5e4f3a2b1c";

TEST_F(PracticeRecordTest, AClassChildsAnswersWaitForTheClassServerUntilTakenOut)
{
    // The 250 milliseconds are there on purpose: the comparison of waiting[0].answer.time below
    // fails if the record keeps whole seconds only.
    const QDateTime time(QDate(2026, 5, 11), QTime(16, 42, 13, 250), Qt::UTC);
    // This answer brings its own id, which must come out of the waiting list unchanged. The answer
    // 9 X 9 further down brings none.
    const RecordedAnswer first { Fact { Operation::Division, 7, 3 }, Outcome::RightAfterRetry, 4321, time,
        QUuid::createUuid() };
    QList<qint64> entries;
    {
        PracticeRecord record(filePath());
        ASSERT_EQ(record.open(), RecordOpen::Opened);
        const qint64 home = *record.addChild(QStringLiteral("Anna"));
        ASSERT_TRUE(record.mirrorClassChildren({ classChild(BenId, "Ben") }));
        // Mirroring alone does not change what children() lists. After this switch it lists the
        // class, so first() is Ben and not the home child Anna.
        record.setChildrenFromClass(true);
        const qint64 ben = record.children().first().id;

        // An answer of a home child must not wait for the class. Three answers are appended in
        // this block and the count below is 2.
        ASSERT_TRUE(
            record.append(home, answer(Operation::Multiplication, 2, 2, Outcome::RightFirstTry, 800)));
        ASSERT_TRUE(record.append(ben, first));
        // An answer handed in without an id is given one.
        ASSERT_TRUE(record.append(ben, answer(Operation::Multiplication, 9, 9, Outcome::Solved, 70, time)));
        EXPECT_EQ(record.waitingClassAnswerCount(), 2);
        // The argument is an upper limit, not an expected number: 10 returns the two there are,
        // and 1 returns a single one although two wait.
        const QList<WaitingClassAnswer> waiting = record.waitingClassAnswers(10);
        ASSERT_EQ(waiting.size(), 2);
        EXPECT_EQ(waiting[0].classChild, QUuid::fromString(QLatin1String(BenId)));
        EXPECT_EQ(waiting[0].answer.id, first.id);
        EXPECT_EQ(waiting[0].answer.fact, first.fact);
        EXPECT_EQ(waiting[0].answer.result, first.result);
        EXPECT_EQ(waiting[0].answer.milliseconds, first.milliseconds);
        EXPECT_EQ(waiting[0].answer.time, time);
        EXPECT_FALSE(waiting[1].answer.id.isNull());
        EXPECT_NE(waiting[1].answer.id, first.id);
        EXPECT_EQ(record.waitingClassAnswers(1).size(), 1);
        // The entry, not the answer's id, is what removeSentClassAnswers() takes. The entries are
        // kept past this block to show that they still name the same answers after the file is
        // opened again.
        for (const WaitingClassAnswer& answer : waiting)
            entries.append(answer.entry);
        // The record's own readers are as they were.
        EXPECT_EQ(record.answers(ben).size(), 2);
    }
    // What was not taken out is still waiting after a restart.
    PracticeRecord record(filePath());
    ASSERT_EQ(record.open(), RecordOpen::Opened);
    ASSERT_EQ(record.waitingClassAnswers(10).size(), 2);
    ASSERT_TRUE(record.removeSentClassAnswers({ entries[0] }));
    const QList<WaitingClassAnswer> left = record.waitingClassAnswers(10);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].entry, entries[1]);
    // A child removed takes its waiting answers along.
    record.setChildrenFromClass(true);
    ASSERT_TRUE(record.removeChild(record.children().first().id));
    EXPECT_EQ(record.waitingClassAnswerCount(), 0);
    EXPECT_TRUE(record.waitingClassAnswers(10).isEmpty());
}

TEST_F(PracticeRecordTest, TheRecorderGivesEachAnswerItsOwnIdOnce)
{
    PracticeRecorder recorder(filePath());
    ASSERT_EQ(recorder.open(), RecordOpen::Opened);
    PracticeRecord& record = recorder.record();
    ASSERT_TRUE(record.mirrorClassChildren({ classChild(BenId, "Ben") }));
    record.setChildrenFromClass(true);
    ASSERT_TRUE(record.setCurrentChild(record.children().first().id));
    // Atomic because the recorder may call back from another thread than the one that reads the
    // count here.
    std::atomic<int> written = 0;
    recorder.setAnswerWritten([&written] { ++written; });
    const QUuid given = QUuid::createUuid();
    RecordedAnswer withId = answer(Operation::Multiplication, 3, 4, Outcome::RightFirstTry, 500);
    withId.id = given;
    ASSERT_TRUE(recorder.append(withId));
    // Three more answers with the same fact, result and time taken as the first. Nothing but their
    // ids tells them apart, so a set of 4 ids means that each answer was stored once under an id
    // of its own.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(recorder.append(answer(Operation::Multiplication, 3, 4, Outcome::RightFirstTry, 500)));
    // append() may return before the answer is in the file. Neither the counter nor the waiting
    // list can be compared until this wait has ended.
    recorder.waitUntilWritten();
    EXPECT_EQ(written, 4);
    QSet<QUuid> ids;
    for (const WaitingClassAnswer& waiting : record.waitingClassAnswers(10))
        ids.insert(waiting.answer.id);
    EXPECT_EQ(ids.size(), 4);
    EXPECT_TRUE(ids.contains(given));
    EXPECT_FALSE(ids.contains(QUuid()));
}

TEST_F(PracticeRecordTest, TheClassChildrenFollowTheClassAndKeepTheirAnswers)
{
    PracticeRecord record(filePath());
    ASSERT_EQ(record.open(), RecordOpen::Opened);
    const qint64 homeAnna = *record.addChild(QStringLiteral("Anna"));
    ASSERT_TRUE(record.setCurrentChild(homeAnna));

    // A child of the class bearing a home child's name is a second child.
    ASSERT_TRUE(record.mirrorClassChildren(
        { classChild(BenId, "Ben"), classChild(AnnaId, "Anna"), classChild(OezlemId, "Özlem") }));
    EXPECT_EQ(namesOf(record.children()), QStringList { QStringLiteral("Anna") }) << "at home";
    EXPECT_TRUE(record.children().first().classId.isNull());
    record.setChildrenFromClass(true);
    const QList<Child> listed = record.children();
    EXPECT_EQ(namesOf(listed),
        (QStringList { QStringLiteral("Anna"), QStringLiteral("Ben"), QStringLiteral("Özlem") }))
        << "by name, the umlaut beside its vowel";
    ASSERT_EQ(listed.size(), 3);
    // The class's Anna has her own id and so her own answers, although the home child Anna bears
    // the same name.
    EXPECT_NE(listed[0].id, homeAnna);
    EXPECT_EQ(listed[0].classId, QUuid::fromString(QLatin1String(AnnaId)));
    const qint64 ben = listed[1].id;
    ASSERT_TRUE(record.append(ben, answer(Operation::Multiplication, 7, 3, Outcome::RightFirstTry, 900)));

    // Renamed on the server, Ben gone, Anna the same child as before.
    ASSERT_TRUE(
        record.mirrorClassChildren({ classChild(AnnaId, "Anna-Lena"), classChild(OezlemId, "Özlem") }));
    EXPECT_EQ(
        namesOf(record.children()), (QStringList { QStringLiteral("Anna-Lena"), QStringLiteral("Özlem") }));
    EXPECT_EQ(record.children().first().id, listed[0].id);
    // Asked by id, an unlisted child still answers. Mirroring takes Ben off the list without
    // deleting him, which is what lets him return with his answer later.
    EXPECT_EQ(record.answerCount(ben), 1) << "a child the class no longer lists keeps the answers";
    EXPECT_FALSE(record.setCurrentChild(ben));
    EXPECT_FALSE(record.setCurrentChild(homeAnna)) << "a home child is not offered with a class";
    // Listed again, Ben is the same child with the same answers.
    ASSERT_TRUE(record.mirrorClassChildren({ classChild(BenId, "Ben"), classChild(AnnaId, "Anna-Lena") }));
    EXPECT_EQ(
        namesOf(record.children()), (QStringList { QStringLiteral("Anna-Lena"), QStringLiteral("Ben") }));
    EXPECT_EQ(record.children()[1].id, ben);
    EXPECT_EQ(record.answerCount(ben), 1);

    // Home children keep their rules: a name taken at home stays taken.
    record.setChildrenFromClass(false);
    EXPECT_EQ(namesOf(record.children()), QStringList { QStringLiteral("Anna") });
    EXPECT_FALSE(record.addChild(QStringLiteral("Anna")));
    // Names are unique among the home children only. The Ben of the class does not stand in the
    // way of a Ben at home.
    EXPECT_TRUE(record.addChild(QStringLiteral("Ben")));
    // Choosing at home and choosing in a class are kept apart. The home choice made at the start
    // outlasts the mirroring and both switches.
    EXPECT_EQ(record.currentChild(), homeAnna);
}

TEST_F(PracticeRecordTest, AClassChildIsChosenInEachProgramAndNeverMadeUp)
{
    qint64 homeAnna = 0;
    qint64 ben = 0;
    {
        PracticeRecord record(filePath());
        ASSERT_EQ(record.open(), RecordOpen::Opened);
        homeAnna = *record.addChild(QStringLiteral("Anna"));
        ASSERT_TRUE(record.setCurrentChild(homeAnna));
        // With the class switched on, the stored home choice is hidden, not deleted. The second
        // record below finds it again after switching back.
        record.setChildrenFromClass(true);
        EXPECT_FALSE(record.currentChild()) << "the home choice is not the class's";
        EXPECT_FALSE(record.currentOrDefaultChild()) << "no class children: nobody";
        ASSERT_TRUE(record.mirrorClassChildren({ classChild(BenId, "Ben") }));
        // Differs from the children at home, where a single child is taken without asking. A class
        // child has to be chosen explicitly even if there is just one.
        EXPECT_FALSE(record.currentOrDefaultChild()) << "the only child of the class is asked for too";
        ben = record.children().first().id;
        ASSERT_TRUE(record.setCurrentChild(ben));
        EXPECT_EQ(record.currentOrDefaultChild(), ben);
        EXPECT_TRUE(record.isCurrentChildChosenHere());
    }
    // The list of the class is stored in the file, the choice within it is not. This record
    // therefore knows Ben but has nobody current.
    PracticeRecord next(filePath());
    ASSERT_EQ(next.open(), RecordOpen::Opened);
    next.setChildrenFromClass(true);
    EXPECT_FALSE(next.currentChild()) << "the next program asks again";
    EXPECT_EQ(namesOf(next.children()), QStringList { QStringLiteral("Ben") })
        << "the class as last mirrored";
    next.setChildrenFromClass(false);
    EXPECT_EQ(next.currentChild(), homeAnna) << "the home choice is kept";
    // findChild() looks a child up by id whatever list is shown: Ben is found although the home
    // children are listed at this point.
    EXPECT_EQ(next.findChild(ben)->classId, QUuid::fromString(QLatin1String(BenId)));
}

TEST_F(PracticeRecordTest, AMirrorThatFailsChangesNothing)
{
    PracticeRecord record(filePath());
    ASSERT_EQ(record.open(), RecordOpen::Opened);
    record.setChildrenFromClass(true);
    ASSERT_TRUE(record.mirrorClassChildren({ classChild(BenId, "Ben"), classChild(AnnaId, "Anna") }));
    {
        // A second connection under its own name changes the file behind the record's back. It
        // must be closed and out of scope before removeDatabase(), since Qt requires that nothing
        // uses a connection being removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("refuse"));
        db.setDatabaseName(filePath());
        ASSERT_TRUE(db.open());
        QSqlQuery refuse(db);
        // The trigger aborts inserts into children and lets updates through. A mirror that only
        // renames or unlists children would still succeed, so the call below brings in a new
        // child.
        ASSERT_TRUE(refuse.exec(QStringLiteral("CREATE TRIGGER refuse_new BEFORE INSERT ON children "
                                               "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        refuse.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("refuse"));
    // This mirror would take Ben and Anna off the list and insert Özlem. The insert fails, and the
    // two must still be listed afterwards, so the steps have to take effect together or not at
    // all.
    EXPECT_FALSE(record.mirrorClassChildren({ classChild(OezlemId, "Özlem") }));
    EXPECT_EQ(namesOf(record.children()), (QStringList { QStringLiteral("Anna"), QStringLiteral("Ben") }));
}

TEST_F(PracticeRecordTest, AnswersComeBackOldestFirstWithTheirValues)
{
    PracticeRecord record(filePath());
    ASSERT_EQ(record.open(), RecordOpen::Opened);
    const qint64 child = *record.addChild(QStringLiteral("Anna"));
    const QDateTime time = QDateTime(QDate(2026, 5, 11), QTime(16, 42, 13, 250));
    record.append(child, answer(Operation::Multiplication, 7, 8, Outcome::RightAfterRetry, 4321, time));
    // The row 1000 lies far outside the times tables and must come back as it was, not cut down to
    // a smaller number.
    record.append(child, answer(Operation::Division, 1000, 9, Outcome::Solved, 12, time.addSecs(5)));
    const QList<RecordedAnswer> answers = record.answers(child);
    ASSERT_EQ(answers.size(), 2);
    EXPECT_EQ(answers[0].fact, (Fact { Operation::Multiplication, 7, 8 }));
    EXPECT_EQ(answers[0].result, Outcome::RightAfterRetry);
    EXPECT_EQ(answers[0].milliseconds, 4321);
    EXPECT_EQ(answers[0].time, time);
    EXPECT_EQ(answers[1].fact, (Fact { Operation::Division, 1000, 9 }));
    EXPECT_EQ(answers[1].result, Outcome::Solved);
}

TEST_F(PracticeRecordTest, HistoryHoldsOnlyThatFactOfThatChild)
{
    PracticeRecord record(filePath());
    ASSERT_EQ(record.open(), RecordOpen::Opened);
    const qint64 anna = *record.addChild(QStringLiteral("Anna"));
    const qint64 ben = *record.addChild(QStringLiteral("Ben"));
    const Fact fact { Operation::Multiplication, 7, 8 };
    // The milliseconds serve as labels here. Of the five answers those with 100 and 500 belong to
    // Anna and to 7, 8 as a multiplication, so the history must hold exactly these two in this
    // order.
    record.append(anna, answer(Operation::Multiplication, 7, 8, Outcome::Solved, 100));
    // The same numbers as a division, another number of the row, another child.
    record.append(anna, answer(Operation::Division, 7, 8, Outcome::RightFirstTry, 200));
    record.append(anna, answer(Operation::Multiplication, 7, 9, Outcome::RightFirstTry, 300));
    record.append(ben, answer(Operation::Multiplication, 7, 8, Outcome::RightFirstTry, 400));
    record.append(anna, answer(Operation::Multiplication, 7, 8, Outcome::RightAfterRetry, 500));
    const QList<RecordedAnswer> history = record.history(anna, fact);
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history[0].milliseconds, 100);
    EXPECT_EQ(history[1].milliseconds, 500);
    EXPECT_EQ(history[1].result, Outcome::RightAfterRetry);
    EXPECT_EQ(record.history(ben, fact).size(), 1);
    // Row and number are not interchangeable: row 8 with number 7 is another fact than row 7 with
    // number 8, even though the products are equal.
    EXPECT_TRUE(record.history(anna, Fact { Operation::Multiplication, 8, 7 }).isEmpty());
}

TEST_F(PracticeRecordTest, SummariesGiveStateDueDateCountsTimesAndMean)
{
    PracticeRecord record(filePath());
    ASSERT_EQ(record.open(), RecordOpen::Opened);
    const qint64 anna = *record.addChild(QStringLiteral("Anna"));
    const qint64 ben = *record.addChild(QStringLiteral("Ben"));
    const QDateTime start(QDate(2026, 5, 11), QTime(10, 0));
    // 8 X 7: a miss, then fast first tries on three days with growing gaps:
    // sure, due again a week after the last.
    const int days[] = { 1, 2, 5 };
    record.append(anna, answer(Operation::Multiplication, 7, 8, Outcome::Solved, 6000, start));
    // For i = 0, 1, 2 this gives 1000, 2000 and 3000 ms on days 1, 2 and 5 after the start.
    for (int i = 0; i < 3; ++i)
        record.append(anna,
            answer(Operation::Multiplication, 7, 8, Outcome::RightFirstTry, 1000 * (i + 1),
                start.addDays(days[i])));
    // 3 X 7: one slow first try: almost sure.
    record.append(
        anna, answer(Operation::Multiplication, 7, 3, Outcome::RightFirstTry, 5000, start.addSecs(10)));
    // 12 / 4: retried: practise.
    record.append(anna, answer(Operation::Division, 4, 3, Outcome::RightAfterRetry, 2000, start.addSecs(20)));
    // Ben's answers are his own.
    record.append(ben, answer(Operation::Multiplication, 7, 3, Outcome::Solved, 100, start));

    const QDate lastDay = start.date().addDays(5);
    const QList<FactSummary> summaries = record.factSummaries(anna, lastDay);
    // Three facts were answered, whatever the number of answers. They come with multiplications
    // before divisions, then by row and number: 7 with 3, 7 with 8, and the division 4 with 3
    // last.
    ASSERT_EQ(summaries.size(), 3);
    EXPECT_EQ(summaries[0].fact, (Fact { Operation::Multiplication, 7, 3 }));
    EXPECT_EQ(summaries[0].state, FactState::AlmostSure);
    // A fact right at the first try but not yet sure comes up again the day after the answer.
    EXPECT_EQ(summaries[0].due, start.date().addDays(1));
    EXPECT_FALSE(summaries[0].lastMiss.isValid());

    const FactSummary& sure = summaries[1];
    EXPECT_EQ(sure.fact, (Fact { Operation::Multiplication, 7, 8 }));
    EXPECT_EQ(sure.state, FactState::Sure);
    EXPECT_EQ(sure.due, lastDay.addDays(7));
    EXPECT_EQ(sure.answerCount, 4);
    EXPECT_EQ(sure.rightFirstTryCount, 3);
    EXPECT_EQ(sure.lastAnswer, start.addDays(5));
    EXPECT_EQ(sure.lastMiss, start);
    // The mean takes in all four answers, the miss included: (6000 + 1000 + 2000 + 3000) / 4 =
    // 3000.
    EXPECT_DOUBLE_EQ(sure.meanMilliseconds, 3000.0);
    // The state depends on the day asked for, not on stored answers alone. On the sixth day after
    // the last answer the fact is still sure, on the seventh, the due date itself, it counts as
    // due.
    EXPECT_EQ(record.factSummaries(anna, sure.due.addDays(-1))[1].state, FactState::Sure);
    EXPECT_EQ(record.factSummaries(anna, sure.due)[1].state, FactState::Due);

    EXPECT_EQ(summaries[2].fact, (Fact { Operation::Division, 4, 3 }));
    EXPECT_EQ(summaries[2].state, FactState::Practise);
    // A right answer after a retry counts as a miss here too, not just one that was Solved.
    EXPECT_EQ(summaries[2].lastMiss, start.addSecs(20));

    const QList<FactSummary> bens = record.factSummaries(ben, lastDay);
    ASSERT_EQ(bens.size(), 1);
    EXPECT_EQ(bens[0].state, FactState::Practise);

    // What the record keeps per fact is what the rule makes of its answers,
    // and it goes with the child.
    for (const FactSummary& summary : summaries) {
        std::vector<FactAnswer> history;
        for (const RecordedAnswer& given : record.history(anna, summary.fact))
            history.push_back(
                FactAnswer { given.result, given.milliseconds, given.time.toLocalTime().date() });
        const FactMastery replayed = factMasteryOf(history, lastDay);
        EXPECT_EQ(summary.state, replayed.state) << summary.fact.row << " " << summary.fact.number;
        EXPECT_EQ(summary.due, replayed.due) << summary.fact.row << " " << summary.fact.number;
    }
    ASSERT_TRUE(record.removeChild(anna));
    // A child of the same name after the removal. One fast first try gives almost sure for a fact
    // without a past; a leftover of the earlier schedule would show as another state.
    const qint64 again = *record.addChild(QStringLiteral("Anna"));
    record.append(again, answer(Operation::Multiplication, 7, 8, Outcome::RightFirstTry, 900, start));
    EXPECT_EQ(record.factSummaries(again, lastDay)[0].state, FactState::AlmostSure);
}

TEST_F(PracticeRecordTest, AnOlderSchemaIsMigratedAndKeepsItsAnswers)
{
    // SQLite creates a missing file but not a missing folder, and here the file is written before
    // PracticeRecord has had a chance to make it.
    QDir().mkpath(folder.filePath(QStringLiteral("zumo")));
    {
        // The first schema: children and answers, no settings, no indexes.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
        db.setDatabaseName(filePath());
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
                 "INSERT INTO answers VALUES (1, 1, 1778510533000, 0, 7, 8, 0, 1500)",
                 // 4 X 3 on 11, 12 and 15 May 2026 at noon UTC: sure on the
                 // 15th, the day it became so.
                 "INSERT INTO answers VALUES (2, 1, 1778500800000, 0, 3, 4, 0, 900)",
                 "INSERT INTO answers VALUES (3, 1, 1778587200000, 0, 3, 4, 0, 900)",
                 "INSERT INTO answers VALUES (4, 1, 1778846400000, 0, 3, 4, 0, 900)" })
            ASSERT_TRUE(q.exec(QString::fromLatin1(statement))) << statement;
        // The whole 2-row sure on the same three days.
        for (int number = 1; number <= 10; ++number)
            for (qint64 time : { 1778500800000LL, 1778587200000LL, 1778846400000LL })
                ASSERT_TRUE(
                    q.exec(QStringLiteral("INSERT INTO answers (child, time, kind, row, number, result, ms) "
                                          "VALUES (1, %1, 0, 2, %2, 0, 900)")
                               .arg(time)
                               .arg(number)));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("old"));

    PracticeRecord record(filePath());
    ASSERT_EQ(record.open(), RecordOpen::Opened) << record.lastError().toStdString();
    ASSERT_EQ(record.children().size(), 1);
    // A row already sure as a whole is not news; any other row still is.
    EXPECT_FALSE(record.markRowSure(1, Operation::Multiplication, 2));
    EXPECT_TRUE(record.markRowSure(1, Operation::Multiplication, 3));
    EXPECT_FALSE(record.markRowSure(1, Operation::Multiplication, 3));
    EXPECT_TRUE(record.markRowSure(1, Operation::Division, 2));
    EXPECT_EQ(record.children().first().name, QStringLiteral("Mia"));
    // The old names stay unique at home, and a class child may share one.
    EXPECT_FALSE(record.addChild(QStringLiteral("Mia")));
    EXPECT_TRUE(record.mirrorClassChildren({ classChild(BenId, "Mia") }));
    // Still one child: the class's Mia is stored, but the list shown is the one at home.
    EXPECT_EQ(record.children().size(), 1);
    ASSERT_EQ(record.answers(1).size(), 4 + 30);
    // The answer stored first bears a later time than the noon answers of the same day. Finding
    // its 1500 ms in front means that answers() follows the order of storing.
    EXPECT_EQ(record.answers(1).first().milliseconds, 1500);
    // What the later schemas added works: who practises, the totals per
    // fact (made from the old answers, then kept with each new one).
    EXPECT_TRUE(record.setCurrentChild(1));
    EXPECT_EQ(record.currentChild(), 1);
    // The schedules are made from the old answers, then kept with each new
    // one.
    const QDate today = QDate::currentDate();
    const Fact fact { Operation::Multiplication, 7, 8 };
    // Returns the summary by value, because the list it is found in ends with the call. A fact
    // without a summary gives a default FactSummary.
    const auto summaryOf = [&](const Fact& wanted, const QDate& day) {
        for (const FactSummary& summary : record.factSummaries(1, day)) {
            if (summary.fact == wanted)
                return summary;
        }
        return FactSummary();
    };
    const Fact sure { Operation::Multiplication, 3, 4 };
    // The old times are UTC instants, the schedule works with local days. The conversion keeps the
    // expectation right in whatever time zone the test runs.
    const QDate sureSince = QDateTime::fromMSecsSinceEpoch(1778846400000, Qt::UTC).toLocalTime().date();
    EXPECT_EQ(summaryOf(sure, sureSince).state, FactState::Sure);
    EXPECT_EQ(summaryOf(sure, today).state, FactState::Due);
    // Counts the facts that became sure before each of the given days. On the day itself that is
    // none yet, on the day after it is 3, 4 and the ten facts of row 2.
    EXPECT_EQ(record.sureFactsBefore(1, { sureSince, sureSince.addDays(1) }), (QList<int> { 0, 1 + 10 }));
    EXPECT_EQ(summaryOf(fact, today).answerCount, 1);
    EXPECT_EQ(summaryOf(fact, today).state, FactState::AlmostSure);
    // The second answer to this fact. The mean goes from 1500 to (1500 + 2500) / 2 = 2000, and the
    // Solved result takes the state from almost sure back to practise.
    ASSERT_TRUE(
        record.append(1, RecordedAnswer { fact, Outcome::Solved, 2500, QDateTime::currentDateTimeUtc() }));
    EXPECT_EQ(summaryOf(fact, today).answerCount, 2);
    EXPECT_EQ(summaryOf(fact, today).meanMilliseconds, 2000);
    EXPECT_EQ(summaryOf(fact, today).state, FactState::Practise);
    // No old answer waits for a class; a class child's new one does.
    EXPECT_EQ(record.waitingClassAnswerCount(), 0);
    // Mirroring came after the migration, so the only child of the class is the Mia added above,
    // with no answers yet.
    record.setChildrenFromClass(true);
    const qint64 pupil = record.children().first().id;
    ASSERT_TRUE(record.append(
        pupil, RecordedAnswer { fact, Outcome::Solved, 2500, QDateTime::currentDateTimeUtc() }));
    EXPECT_EQ(record.waitingClassAnswerCount(), 1);
}

TEST_F(PracticeRecordTest, TwoWritersBothRecordEveryAnswer)
{
    {
        PracticeRecord setup(filePath());
        ASSERT_EQ(setup.open(), RecordOpen::Opened);
        // The first child of a fresh file has id 1, which both writers use. It is made before the
        // threads start so that they compete in appending alone.
        setup.addChild(QStringLiteral("Anna"));
    }
    constexpr int PerWriter = 200;
    std::atomic<int> failures = 0;
    // Each thread opens a record of its own, since a Qt database connection may be used only in
    // the thread that created it. The object is created inside the function for that reason.
    auto writer = [&](int row) {
        PracticeRecord record(filePath());
        if (record.open() != RecordOpen::Opened) {
            // A writer that cannot open loses all its answers, so the whole number is added and
            // the final check shows the size of the loss.
            failures += PerWriter;
            return;
        }
        for (int i = 0; i < PerWriter; ++i) {
            if (!record.append(
                    1, answer(Operation::Multiplication, row, i % 10 + 1, Outcome::RightFirstTry, i)))
                ++failures;
        }
    };
    std::unique_ptr<QThread> first(QThread::create(writer, 3));
    std::unique_ptr<QThread> second(QThread::create(writer, 4));
    first->start();
    second->start();
    // Both threads use failures by reference and must have ended before it is read.
    first->wait();
    second->wait();
    EXPECT_EQ(failures, 0);
    PracticeRecord record(filePath());
    ASSERT_EQ(record.open(), RecordOpen::Opened);
    EXPECT_EQ(record.answers(1).size(), 2 * PerWriter);
}

// A case holds a function and not the bytes, because most of the damaged files start as a real
// record, which needs a folder that exists only while the test runs.
struct DamageCase {
    const char* name;
    // The damaged file's bytes, made in the test's folder.
    QByteArray (*content)(const QString& folder);
};

class DamagedRecordTest : public PracticeRecordTest, public testing::WithParamInterface<DamageCase> { };

TEST_P(DamagedRecordTest, IsMovedAsideAndAFreshRecordBegins)
{
    QDir().mkpath(folder.filePath(QStringLiteral("zumo")));
    // The bytes are produced before the file is written. The real record used for them goes to
    // whole.sqlite beside the "zumo" folder, so the two do not meet.
    const QByteArray content = GetParam().content(folder.path());
    {
        QFile file(filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    PracticeRecord record(filePath());
    ASSERT_EQ(record.open(), RecordOpen::MovedAside) << record.lastError().toStdString();
    EXPECT_TRUE(record.movedAsideTo().endsWith(QStringLiteral(".defekt")));
    EXPECT_TRUE(record.movedAsideTo().contains(QDate::currentDate().toString(Qt::ISODate)));
    QFile aside(record.movedAsideTo());
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    // The file moved aside must be the damaged one byte for byte. An attempt to repair it or a
    // single write into it before the move would show here.
    EXPECT_EQ(aside.readAll(), content);
    EXPECT_TRUE(record.addChild(QStringLiteral("Anna")));
    EXPECT_TRUE(record.append(1, answer(Operation::Multiplication, 2, 2, Outcome::RightFirstTry, 1)));
}

QByteArray plainText(const QString&)
{
    // 25 bytes repeated 200 times are 5000 bytes without the header that a SQLite file begins
    // with.
    return QByteArray("Das ist keine Datenbank.\n").repeated(200);
}

// A real record of `count` answers (3000 make a few hundred pages), whole.
QByteArray wholeRecord(const QString& folder, int count = 3000)
{
    // The record is closed at the end of the block before the file is read. If SQLite keeps a
    // write-ahead log, closing the last connection writes it back, and the bytes read then hold
    // all answers.
    const QString path = folder + QStringLiteral("/whole.sqlite");
    {
        PracticeRecord whole(path);
        whole.open();
        const qint64 child = *whole.addChild(QStringLiteral("Anna"));
        // Rows run from 1 to 10 and numbers from 1 to 7. As 10 and 7 have no common divisor, all
        // 70 facts occur before the sequence repeats.
        for (int i = 0; i < count; ++i)
            whole.append(
                child, answer(Operation::Multiplication, i % 10 + 1, i % 7 + 1, Outcome::RightFirstTry, i));
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A real record whose pages after the file header are overwritten.
QByteArray scrambledDatabase(const QString& folder)
{
    QByteArray bytes = wholeRecord(folder, 500);
    // The header of a SQLite file is 100 bytes long. Leaving it intact makes the file look like a
    // database, so the damage has to be found in the contents.
    for (qsizetype i = 100; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 37);
    return bytes;
}

// Pages in the middle of the file overwritten, the header and the schema
// page sound, so opening and reading the schema succeed.
QByteArray middlePagesZeroed(const QString& folder)
{
    QByteArray bytes = wholeRecord(folder);
    // Whole-number division rounds to the start of a page. With 301 pages, 301 / 2 is 150 and the
    // offset 150 * 4096, so three complete pages are hit and not parts of four.
    const qsizetype middle = bytes.size() / 4096 / 2 * 4096;
    bytes.replace(middle, 3 * 4096, QByteArray(3 * 4096, '\0'));
    return bytes;
}

QByteArray middlePagesRandom(const QString& folder)
{
    QByteArray bytes = wholeRecord(folder);
    const qsizetype middle = bytes.size() / 4096 / 2 * 4096;
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    QRandomGenerator random(5);
    for (qsizetype i = middle; i < middle + 3 * 4096; ++i)
        bytes[i] = static_cast<char>(random.bounded(256));
    return bytes;
}

// The names appear in the test names, as in Files/DamagedRecordTest with the ending "Text".
// GoogleTest requires them to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Files, DamagedRecordTest,
    testing::Values(DamageCase { "Text", plainText }, DamageCase { "Scrambled", scrambledDatabase },
        DamageCase { "MiddlePagesZeroed", middlePagesZeroed },
        DamageCase { "MiddlePagesRandom", middlePagesRandom }),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(PracticeRecordTest, ADamagedFileAlreadyMovedAsideTodayKeepsBothCopies)
{
    QDir().mkpath(folder.filePath(QStringLiteral("zumo")));
    QStringList asides;
    for (int i = 0; i < 2; ++i) {
        // In the second round this overwrites the fresh record that the first round's open() left
        // at the path. The record object of that round has been destroyed by then.
        QFile file(filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 700 bytes in the first round and 707 in the second, so the two damaged files differ.
        file.write(QByteArray("kaputt ").repeated(100 + i));
        file.close();
        PracticeRecord record(filePath());
        ASSERT_EQ(record.open(), RecordOpen::MovedAside);
        asides << record.movedAsideTo();
    }
    // Both names carry the same date. They must still differ, or the second move would replace the
    // first copy.
    EXPECT_NE(asides[0], asides[1]);
    EXPECT_TRUE(QFile::exists(asides[0]));
    EXPECT_TRUE(QFile::exists(asides[1]));
}

TEST_F(PracticeRecordTest, AFolderThatCannotBeWrittenFailsAndAnswersNothing)
{
    // Permissions do not stop root, so the failure this test waits for would not occur.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    QDir().mkpath(folder.filePath(QStringLiteral("zumo")));
    // Reading and entering stay allowed, creating a file does not. open() therefore reaches the
    // folder and fails at making the record.
    QFile::setPermissions(folder.filePath(QStringLiteral("zumo")), QFile::ReadOwner | QFile::ExeOwner);
    PracticeRecord record(filePath());
    EXPECT_EQ(record.open(), RecordOpen::Failed);
    EXPECT_FALSE(record.isOpen());
    // After a failed open() the calls do not need a guard from the caller: adding and appending
    // give false and the list is empty.
    EXPECT_FALSE(record.addChild(QStringLiteral("Anna")));
    EXPECT_FALSE(record.append(1, answer(Operation::Multiplication, 2, 2, Outcome::RightFirstTry, 1)));
    EXPECT_TRUE(record.children().isEmpty());
    // The folder gets its write permission back, so that clearing the temporary folder is not held
    // up by it.
    QFile::setPermissions(
        folder.filePath(QStringLiteral("zumo")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(PracticeRecordTest, AFileInTheWayOfTheFolderFails)
{
    // A plain file bears the name the folder should have, so the folder cannot be made. The file
    // must still be there afterwards, as it is not the record's to remove or move aside.
    QFile blocker(folder.filePath(QStringLiteral("zumo")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PracticeRecord record(filePath());
    EXPECT_EQ(record.open(), RecordOpen::Failed);
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("zumo"))));
}

TEST_F(PracticeRecordTest, DamageFoundWhileReadingIsToldAndTheFileMovedAside)
{
    QDir().mkpath(folder.filePath(QStringLiteral("zumo")));
    const QByteArray content = middlePagesZeroed(folder.path());
    {
        QFile file(filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Without the check at opening the damage shows when the answers are read.
    PracticeRecord record(filePath());
    // Has to come before open(), which is where the check would run and move the file aside at
    // once.
    record.setCheckTimeLimit(0);
    ASSERT_EQ(record.open(), RecordOpen::Opened);
    EXPECT_FALSE(record.damageFound());
    int handed = 0;
    // The callback agrees to each answer, so false can only mean that reading broke off. Some
    // answers may have been handed out by then, which is why the count is compared with "less than
    // 3000" and not with 0.
    EXPECT_FALSE(record.forEachAnswer(1, [&handed](const RecordedAnswer&) {
        ++handed;
        return true;
    }));
    EXPECT_LT(handed, 3000);
    EXPECT_TRUE(record.damageFound()) << record.lastError().toStdString();

    // Works on the record that is already open: it moves the file aside and goes on with an empty
    // one at the same path. The damage mark is cleared, and the object stays usable without a new
    // open().
    ASSERT_EQ(record.startAfresh(), RecordOpen::MovedAside) << record.lastError().toStdString();
    EXPECT_FALSE(record.damageFound());
    QFile aside(record.movedAsideTo());
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), content);
    EXPECT_TRUE(record.children().isEmpty());
    const std::optional<qint64> anna = record.addChild(QStringLiteral("Anna"));
    ASSERT_TRUE(anna);
    EXPECT_TRUE(record.append(*anna, answer(Operation::Multiplication, 2, 2, Outcome::RightFirstTry, 1)));
    // The same call as above now gives true, since the fresh file can be read to its end.
    EXPECT_TRUE(record.forEachAnswer(*anna, [](const RecordedAnswer&) { return true; }));
}

TEST_F(PracticeRecordTest, TheRecorderStartsAfreshWhenAReadFindsDamage)
{
    QDir().mkpath(folder.filePath(QStringLiteral("zumo")));
    const QByteArray content = middlePagesZeroed(folder.path());
    {
        QFile file(filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    PracticeRecorder recorder(filePath());
    recorder.record().setCheckTimeLimit(0);
    ASSERT_EQ(recorder.open(), RecordOpen::Opened);
    EXPECT_FALSE(recorder.damageFound());
    // The returned list does not matter. The call is made because reading runs into the zeroed
    // pages, which the recorder then reports through damageFound().
    recorder.record().answers(1);
    ASSERT_TRUE(recorder.damageFound());

    ASSERT_EQ(recorder.startAfresh(), RecordOpen::MovedAside);
    const QString aside = recorder.takeMovedAside();
    QFile kept(aside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << aside.toStdString();
    EXPECT_EQ(kept.readAll(), content);
    EXPECT_FALSE(recorder.damageFound());
    // Recording goes on in the fresh record.
    ASSERT_TRUE(recorder.append(answer(Operation::Multiplication, 3, 3, Outcome::RightFirstTry, 5)));
    recorder.waitUntilWritten();
    const QList<Child> children = recorder.record().children();
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(recorder.record().answers(children[0].id).size(), 1);
}

TEST_F(PracticeRecordTest, ReadingAllAnswersCanBeStoppedByTheReader)
{
    PracticeRecord record(filePath());
    ASSERT_EQ(record.open(), RecordOpen::Opened);
    const qint64 anna = *record.addChild(QStringLiteral("Anna"));
    const QDateTime start(QDate(2026, 5, 11), QTime(16, 0), Qt::UTC);
    // The loop variable serves as the number of the fact and as the minute, so the numbers
    // collected later show the order and the place where reading stopped.
    for (const int minute : { 1, 2, 3, 4, 5 })
        ASSERT_TRUE(record.append(anna,
            answer(Operation::Multiplication, 2, minute, Outcome::RightFirstTry, 1,
                start.addSecs(minute * 60))));
    QList<int> numbers;
    EXPECT_TRUE(record.forEachAnswer(anna, [&numbers](const RecordedAnswer& given) {
        numbers << given.fact.number;
        // True asks for the next answer. After the third one the size is 3 and the result false,
        // so 4 and 5 are not handed out. The whole call still gives true, because a stop by the
        // reader is not a failure.
        return numbers.size() < 3;
    }));
    EXPECT_EQ(numbers, (QList<int> { 1, 2, 3 }));
    EXPECT_FALSE(record.damageFound());
}

TEST_F(PracticeRecordTest, ANewerSchemaIsLeftUntouched)
{
    {
        PracticeRecord record(filePath());
        ASSERT_EQ(record.open(), RecordOpen::Opened);
        record.addChild(QStringLiteral("Anna"));
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
        db.setDatabaseName(filePath());
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        // A version far above any this program writes, in a file that is otherwise a valid record.
        ASSERT_TRUE(query.exec(QStringLiteral("UPDATE schema_version SET version = 99")));
        // Leaving write-ahead mode brings everything into the one main file. Its bytes before and
        // after can then be compared without regard to side files.
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA journal_mode = DELETE")));
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("newer"));
    QFile file(filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    PracticeRecord record(filePath());
    EXPECT_EQ(record.open(), RecordOpen::WrittenByNewerVersion);
    EXPECT_FALSE(record.isOpen());
    EXPECT_FALSE(record.addChild(QStringLiteral("Ben")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Refusing the file is not enough, it must not have been changed either. Comparing all bytes
    // would also catch a changed version or journal mode.
    EXPECT_EQ(file.readAll(), before);
    EXPECT_TRUE(QDir(folder.filePath(QStringLiteral("zumo"))).entryList({ "*.defekt" }).isEmpty());
}

// The record at the version before the index by fact and id went.
TEST_F(PracticeRecordTest, ARecordWithTheIndexByFactAndIdLosesItAndKeepsItsAnswers)
{
    {
        PracticeRecord record(filePath());
        ASSERT_EQ(record.open(), RecordOpen::Opened);
        const qint64 anna = *record.addChild(QStringLiteral("Anna"));
        ASSERT_TRUE(record.append(anna, answer(Operation::Division, 4, 5, Outcome::Solved, 700)));
    }
    // Lists the indexes that were created by name, leaving out SQLite's own. Called with the
    // connection name "third" it also puts the file back to version 4 with the old index, after
    // the listing. That first call therefore does not see the index and the second one does.
    const auto indexes = [this](const QString& connection) {
        QStringList names;
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(filePath());
        if (db.open()) {
            QSqlQuery query(db);
            query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE "
                                      "'sqlite_%' ORDER BY name"));
            while (query.next())
                names << query.value(0).toString();
            if (connection == QStringLiteral("third"))
                for (const char* statement :
                    { "CREATE INDEX answers_by_fact ON answers (child, kind, row, number, id)",
                        "UPDATE schema_version SET version = 4" })
                    query.exec(QString::fromLatin1(statement));
            query.finish();
            db.close();
        }
        // The variable must let go of the connection before removeDatabase(), or Qt warns that it
        // is still in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
        return names;
    };
    EXPECT_FALSE(indexes(QStringLiteral("third")).contains(QStringLiteral("answers_by_fact")));
    EXPECT_TRUE(indexes(QStringLiteral("look")).contains(QStringLiteral("answers_by_fact")));

    PracticeRecord record(filePath());
    ASSERT_EQ(record.open(), RecordOpen::Opened) << record.lastError().toStdString();
    // The full list is compared, so the test fails if the migration drops an index besides
    // answers_by_fact or leaves another behind.
    EXPECT_EQ(indexes(QStringLiteral("after")),
        (QStringList { QStringLiteral("answers_by_fact_time"), QStringLiteral("answers_by_time"),
            QStringLiteral("home_children_by_name"), QStringLiteral("sure_changes_by_day") }));
    ASSERT_EQ(record.answers(1).size(), 1);
    EXPECT_EQ(record.history(1, Fact { Operation::Division, 4, 5 }).size(), 1);
    EXPECT_EQ(record.factSummaries(1, QDate::currentDate()).size(), 1);
}

// Programs started at the same moment, each a real process that opens the
// record and appends its answers: none may fail, every answer is stored.
struct SimultaneousStart {
    const char* name;
    // Makes the file the programs find, or nothing for a fresh profile.
    void (*prepare)(const QString& path);
    // Added to the answers of the programs in the final count, so that a migration losing the old
    // answer is noticed.
    int answersBefore;
};

// The fresh profile: the programs find no file and compete in creating it.
void noFile(const QString&) { }

// Writes the first schema with one child and one answer. The programs then meet in the migration,
// where each of them finds the old version at about the same time.
void firstSchemaFile(const QString& path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("first"));
    db.setDatabaseName(path);
    db.open();
    QSqlQuery q(db);
    for (const char* statement :
        { "CREATE TABLE schema_version (version INTEGER NOT NULL)", "INSERT INTO schema_version VALUES (1)",
            "CREATE TABLE children (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE)",
            "CREATE TABLE answers (id INTEGER PRIMARY KEY, child INTEGER NOT NULL, time INTEGER NOT NULL, "
            "kind INTEGER NOT NULL, row INTEGER NOT NULL, number INTEGER NOT NULL, "
            "result INTEGER NOT NULL, ms INTEGER NOT NULL)",
            "INSERT INTO children VALUES (1, 'Mia')",
            "INSERT INTO answers VALUES (1, 1, 1778510533000, 0, 7, 8, 0, 1500)" })
        q.exec(QString::fromLatin1(statement));
    q.finish();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("first"));
}

class SimultaneousStartTest : public PracticeRecordTest,
                              public testing::WithParamInterface<SimultaneousStart> { };

TEST_P(SimultaneousStartTest, BothProgramsRecordEveryAnswer)
{
    constexpr int Programs = 3;
    constexpr int PerProgram = 20;
    // Whether the programs collide depends on timing, so one good run says little. Each round
    // starts with a new folder and a newly prepared file.
    for (int round = 0; round < 5; ++round) {
        QTemporaryDir profile;
        const QString path = profile.filePath(QStringLiteral("fortschritt.sqlite"));
        GetParam().prepare(path);
        std::vector<std::unique_ptr<QProcess>> programs;
        for (int i = 0; i < Programs; ++i) {
            auto program = std::make_unique<QProcess>();
            // Error output joins the normal output, so the message of a failing program appears in
            // the expectation below.
            program->setProcessChannelMode(QProcess::MergedChannels);
            program->start(QStringLiteral(RECORD_OPENER),
                { QStringLiteral("open"), path, QString::number(2 + i), QString::number(PerProgram) });
            ASSERT_TRUE(program->waitForStarted());
            programs.push_back(std::move(program));
        }
        // Each program writes a line once it is ready. canReadLine() is asked in a loop because
        // the data may arrive in pieces, and a program that stays silent for 30 seconds ends the
        // test.
        for (auto& program : programs)
            while (!program->canReadLine())
                ASSERT_TRUE(program->waitForReadyRead(30000));
        // Every program is waiting: let them open at once.
        for (auto& program : programs)
            program->write("go\n");
        for (auto& program : programs) {
            ASSERT_TRUE(program->waitForFinished(60000));
            const QByteArray said = program->readAll();
            EXPECT_EQ(program->exitCode(), 0) << "round " << round << ": " << said.toStdString();
        }
        PracticeRecord record(path);
        ASSERT_EQ(record.open(), RecordOpen::Opened) << record.lastError().toStdString();
        int stored = 0;
        // Summed over all children, as the file may hold the default child or the one from the old
        // schema.
        for (const Child& child : record.children())
            stored += int(record.answers(child.id).size());
        // 3 programs with 20 answers make 60 for the fresh profile and 61 with the answer of the
        // first schema.
        EXPECT_EQ(stored, GetParam().answersBefore + Programs * PerProgram) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, SimultaneousStartTest,
    testing::Values(
        SimultaneousStart { "Fresh", noFile, 0 }, SimultaneousStart { "FirstSchema", firstSchemaFile, 1 }),
    [](const testing::TestParamInfo<SimultaneousStart>& info) { return std::string(info.param.name); });

// A small tmpfs that fills up: appends fail, nothing already written is lost.
class FullDiskTest : public PracticeRecordTest {
protected:
    void SetUp() override
    {
        PracticeRecordTest::SetUp();
        // Skipping in SetUp leaves out the test body, but TearDown still runs. It must therefore
        // cope with nothing being mounted.
        if (geteuid() != 0)
            GTEST_SKIP() << "mounting a tmpfs needs root";
        mountPoint = folder.filePath(QStringLiteral("small"));
        QDir().mkpath(mountPoint);
        if (QProcess::execute(
                QStringLiteral("mount"), { "-t", "tmpfs", "-o", "size=4m", "tmpfs", mountPoint })
            != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here";
        // Set after the mount has succeeded, so TearDown does not try to unmount a plain folder.
        mounted = true;
    }
    void TearDown() override
    {
        // Has to happen before the temporary folder is destroyed, since a folder with something
        // mounted on it cannot be removed.
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), { mountPoint });
    }
    void fillUp(const QString& name)
    {
        QFile filler(mountPoint + '/' + name);
        // Without a buffer each write reaches the file system at once and reports the full disk
        // itself. The loop ends at the first block that is not written completely.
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
        ASSERT_EQ(record.open(), RecordOpen::Opened) << record.lastError().toStdString();
        const qint64 child = *record.addChild(QStringLiteral("Anna"));
        // These must succeed, as the tmpfs is still empty enough. They are the earlier answers
        // that may not suffer from what follows.
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(record.append(
                child, answer(Operation::Multiplication, 7, i % 10 + 1, Outcome::RightFirstTry, i)))
                << i << " " << record.lastError().toStdString();
        written = 20;
        fillUp(QStringLiteral("filler"));
        bool failed = false;
        // The first appends may still succeed in space the database already holds, so the test
        // waits for a failure to come. The limit of 5000 ends the loop if none does.
        for (int i = 0; i < 5000 && !failed; ++i) {
            if (record.append(
                    child, answer(Operation::Multiplication, 8, i % 10 + 1, Outcome::RightFirstTry, i)))
                ++written;
            else
                failed = true;
        }
        EXPECT_TRUE(failed);
    }
    // Makes room again before the record is opened, since opening may need to write.
    QFile::remove(mountPoint + QStringLiteral("/filler"));
    PracticeRecord again(path);
    ASSERT_EQ(again.open(), RecordOpen::Opened) << again.lastError().toStdString();
    // Equality checks both directions: an answer reported as stored must be there, and one
    // reported as failed must not turn up later.
    EXPECT_EQ(again.answers(1).size(), written);
}

TEST_F(FullDiskTest, ANewRecordOnAFullDiskFailsAndMovesNothingAside)
{
    // The folder is made while there is room, so that the failure comes from creating the record
    // and not from making the folder.
    QDir().mkpath(mountPoint + QStringLiteral("/zumo"));
    fillUp(QStringLiteral("filler"));
    PracticeRecord record(mountPoint + QStringLiteral("/zumo/fortschritt.sqlite"));
    EXPECT_EQ(record.open(), RecordOpen::Failed);
    // A full disk is no damage. If open() took it for such, it would move a file aside for no
    // reason, so the path must be empty and no .defekt file may exist.
    EXPECT_TRUE(record.movedAsideTo().isEmpty());
    EXPECT_TRUE(QDir(mountPoint + QStringLiteral("/zumo")).entryList({ "*.defekt" }, QDir::Files).isEmpty());
}
}

// GoogleTest takes its own options out of argv first, then Qt gets the rest. The application
// object lives until all tests have run, as Qt's SQL drivers and processes expect one to exist.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
