// SPDX-License-Identifier: GPL-3.0-or-later
// The practice record in the running program: what a run records and for
// whom, the switch "Fortschritt merken", the question at start, and a record
// that cannot be used, told once. Each test has its own data folder.
#include "app/application.h"
#include "app/mainwindow.h"
#include "classroom/teacherlogindialog.h"

#include "exercise/exercisedialog.h"
#include "fulldisk.h"
#include "postgresserver.h"
#include "practicerecordfixture.h"
#include "progress/childrendialog.h"
#include "progress/masterymapdialog.h"
#include "progress/practicerecorder.h"
#include "progress/whopractisesdialog.h"
#include "recordingsoundplayer.h"
#include "rewardfixture.h"
#include "scripteddialogrunner.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {
class ProgressCommandsTest : public PracticeRecordFixture<Application> {
protected:
    // The handlers read `app` and `whoAnswers` when a dialog comes up, not when they are
    // registered, so a test may change the answer between two commands and restart the program
    // without registering them again.
    void SetUp() override
    {
        PracticeRecordFixture::SetUp();
        // Whether the exercise dialog reports to the record.
        dialogs.answer<ExerciseDialog>([this](ExerciseDialog& dialog) {
            // Compares addresses: true only if the run reports to this very program's recording,
            // false if it was given no observer or another one.
            observed = dialog.answerObserver() == &app->progressRecording();
            runCaption = dialog.caption();
            return static_cast<int>(TemplateDialog::IdCancel);
        });
        // The question is answered with `whoAnswers`, Escape when it is empty.
        dialogs.answer<WhoPractisesDialog>([this](WhoPractisesDialog& dialog) {
            ++whoAsked;
            soundBeforeQuestion = !sound.played.isEmpty();
            // Emptied at each question, so names of an earlier one cannot make a later list look
            // right.
            questionListed.clear();
            for (int i = 0; i < dialog.list()->count(); ++i)
                questionListed << dialog.list()->item(i)->text();
            if (whoAnswers.isEmpty()) {
                dialog.reject();
                return dialog.result();
            }
            // A name that is missing fails the test here, but the handler goes on and accepts the
            // dialog. The check for an empty list below keeps first() from being called on
            // nothing.
            const QList<QListWidgetItem*> names = dialog.list()->findItems(whoAnswers, Qt::MatchExactly);
            EXPECT_EQ(names.size(), 1) << whoAnswers.toStdString();
            if (!names.isEmpty())
                dialog.list()->setCurrentItem(names.first());
            dialog.accept();
            return dialog.result();
        });
        dialogs.answer<MasteryMapDialog>([this](MasteryMapDialog&) {
            ++mapsShown;
            return static_cast<int>(TemplateDialog::IdCancel);
        });
        dialogs.answer<ChildrenDialog>([this](ChildrenDialog&) {
            ++childrenShown;
            return static_cast<int>(TemplateDialog::IdCancel);
        });
    }
    // Only the counters and `observed` are reset. `boxes`, `runCaption` and `questionListed` keep
    // their contents over a restart, so a test that starts twice counts the boxes of both starts
    // unless it clears them.
    Application& start()
    {
        // A new start: nothing asked or shown yet.
        whoAsked = mapsShown = childrenShown = 0;
        observed.reset();
        // The new program is built before the assignment destroys an old one. Tests that start
        // again therefore call app.reset() first, so that two programs never share the record and
        // zumo.ini.
        app = std::make_unique<Application>(sound, nullptr, nullptr, &dialogs);
        app->start();
        // The question at start comes once the window has been painted.
        EXPECT_TRUE(QTest::qWaitFor([this] { return app->hasFinishedStartUp(); }));
        return *app;
    }
    // Children set up before the program starts.
    void setUpChildren(const QStringList& names)
    {
        // This connection ends with the function, before the program opens the same file. A failed
        // ASSERT leaves only this helper, not the test that called it.
        PracticeRecord record(recordPath);
        ASSERT_EQ(record.open(), RecordOpen::Opened);
        for (const QString& name : names)
            ASSERT_TRUE(record.addChild(name));
    }
    ScriptedDialogRunner dialogs;
    int whoAsked = 0;
    QString whoAnswers;
    // The names the last question listed.
    QStringList questionListed;
    // Stays false when no question comes at all, so it says something only together with
    // `whoAsked`.
    bool soundBeforeQuestion = false;
    QString runCaption;
    int mapsShown = 0;
    int childrenShown = 0;
    // Empty until a run's dialog has come up. Comparing it with false therefore also proves that
    // the run was opened, since an empty optional equals neither true nor false.
    std::optional<bool> observed;

    // The boxes about the record (the test's working folder has no pictures,
    // which the program tells too).
    QStringList told() const
    {
        // Built from `boxes` on each call, oldest first, so clearing `boxes` clears this too. The
        // question asked when recording is switched off mentions the word as well and is counted.
        QStringList texts;
        for (const MessageRequest& box : boxes)
            if (box.text.contains(QStringLiteral("Fortschritt")))
                texts << box.text;
        return texts;
    }
    // Looked up on each call because the item goes with its window: a pointer kept over
    // app.reset() would dangle.
    QAction* recordItem() { return app->mainWindow()->menuItem(Command::RecordProgress); }
};

TEST_F(ProgressCommandsTest, ASettledTaskIsRecordedForTheChildPractisingNow)
{
    Application& zumo = start();
    EXPECT_TRUE(zumo.isRecording());
    EXPECT_TRUE(recordItem()->isChecked());
    zumo.dispatch(1016);
    EXPECT_EQ(observed, true);

    // Nobody set up: the answer goes to "Kind".
    zumo.progressRecording().taskAnswered(
        AnsweredTask { { Operation::Division, 7, 8 }, Outcome::RightAfterRetry, 2345 });
    // The answer is written on the recorder's own thread.
    zumo.recorder().waitUntilWritten();
    PracticeRecord& record = zumo.recorder().record();
    const QList<Child> children = record.children();
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(children[0].name, QStringLiteral("Kind"));
    const QList<RecordedAnswer> answers = record.answers(children[0].id);
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0].fact, (Fact { Operation::Division, 7, 8 }));
    EXPECT_EQ(answers[0].result, Outcome::RightAfterRetry);
    EXPECT_EQ(answers[0].milliseconds, 2345);

    // The child is changed in the record while the program runs. The next answer must follow at
    // once, without a restart or a new run.
    const qint64 mia = *record.addChild(QStringLiteral("Mia"));
    record.setCurrentChild(mia);
    zumo.progressRecording().taskAnswered(
        AnsweredTask { { Operation::Multiplication, 3, 4 }, Outcome::Solved, 10 });
    zumo.recorder().waitUntilWritten();
    ASSERT_EQ(record.answers(mia).size(), 1);
    EXPECT_EQ(record.answers(mia)[0].result, Outcome::Solved);
    EXPECT_TRUE(told().isEmpty()) << told().join('|').toStdString();
}

// A PC of a class: the children are the class's, as the record last mirrored
// them (the server is out of reach here), never those set up at home; each
// start asks who practises, and the answers go to that child of the class.
TEST_F(ProgressCommandsTest, WithAClassEachStartAsksForAChildOfTheClass)
{
    // A Ben exists both at home and in the class, so the name alone cannot show who got the
    // answer. The class id can.
    const QUuid classBen = QUuid::createUuid();
    qint64 homeBen = 0;
    {
        PracticeRecord record(recordPath);
        ASSERT_EQ(record.open(), RecordOpen::Opened);
        homeBen = *record.addChild(QStringLiteral("Ben"));
        ASSERT_TRUE(record.addChild(QStringLiteral("Anna")));
        // Ben from home is the stored current child on purpose: with a class set up, that earlier
        // choice must not receive the answers.
        ASSERT_TRUE(record.setCurrentChild(homeBen));
        ASSERT_TRUE(record.mirrorClassChildren({ Child { 0, QStringLiteral("Lena"), {}, QUuid::createUuid() },
            Child { 0, QStringLiteral("Ben"), {}, classBen } }));
    }
    // Nothing listens on port 9 here: the server is out of reach at once.
    writeIni(SettingsFileName, QStringLiteral("Klasse"), QStringLiteral("Server"),
        QStringLiteral("host=127.0.0.1 port=9 dbname=zumo user=pc_3b"));
    whoAnswers = QStringLiteral("Ben");
    Application& zumo = start();
    EXPECT_EQ(whoAsked, 1);
    // Mirrored as Lena, Ben but listed as Ben, Lena. Anna is missing and Ben appears once, so the
    // children from home are left out.
    EXPECT_EQ(questionListed, QStringList({ QStringLiteral("Ben"), QStringLiteral("Lena") }));
    zumo.dispatch(1016);
    EXPECT_EQ(observed, true);
    // Still one question: the choice made at the start also holds for the first run.
    EXPECT_EQ(whoAsked, 1);
    EXPECT_TRUE(runCaption.endsWith(QStringLiteral(" – Ben"))) << runCaption.toStdString();
    zumo.progressRecording().taskAnswered(
        AnsweredTask { { Operation::Multiplication, 7, 8 }, Outcome::RightFirstTry, 900 });
    zumo.recorder().waitUntilWritten();
    PracticeRecord& record = zumo.recorder().record();
    const std::optional<qint64> chosen = record.currentChild();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(record.findChild(*chosen)->classId, classBen);
    EXPECT_EQ(record.answerCount(*chosen), 1);
    EXPECT_EQ(record.answerCount(homeBen), 0);
    app.reset();

    // The next child at this PC is asked for again; Escape records nobody.
    whoAnswers.clear();
    start().dispatch(1016);
    // start() set the counter back to 0. The question at the start is the first, answered with
    // Escape; as nobody was chosen, the run asks again, which makes two.
    EXPECT_EQ(whoAsked, 2);
    EXPECT_EQ(observed, false);
    for (const MessageRequest& box : boxes)
        EXPECT_FALSE(box.text.contains(QStringLiteral("Klassenserver")))
            << "a server out of reach is not told";
}

// The first start on a PC of a class knows no children: the question says it
// waits for them, the class server's list comes while the program runs, and
// the first run asks from it. A server that refuses the PC is told once,
// after the question.
TEST_F(ProgressCommandsTest, WithAClassTheChildrenComeFromTheServerAndARefusalIsToldOnce)
{
    TestPostgresServer server;
    if (!server.skipReason().isEmpty())
        GTEST_SKIP() << server.skipReason().toStdString();
    ASSERT_TRUE(server.isRunning()) << server.failure().toStdString();
    ASSERT_TRUE(server.setUpClass(QStringLiteral("3b"), QStringLiteral("pc_3b"), QStringLiteral("pc secret"),
        QStringLiteral("lehrer_3b"), QStringLiteral("geheim")));
    // The two unnest calls advance together, so each name is paired with its own key: Ömer with
    // ömer, Lena with lena.
    ASSERT_EQ(server
                  .superuserQuery(QStringLiteral("INSERT INTO zumo.children (class_id, name, name_key) "
                                                 "SELECT id, unnest(ARRAY['Ömer', 'Lena']), "
                                                 "unnest(ARRAY['ömer', 'lena']) FROM zumo.classes"))
                  .lastError()
                  .type(),
        QSqlError::NoError);
    const QString passFile = profile.filePath(QStringLiteral("pgpass"));
    ASSERT_TRUE(server.writePassFile(passFile));
    // libpq takes the password from the file this variable names; the connection in zumo.ini
    // carries only the user. It has to be set before the program connects.
    qputenv("PGPASSFILE", passFile.toLocal8Bit());
    writeIni(SettingsFileName, QStringLiteral("Klasse"), QStringLiteral("Server"),
        server.connectionString() + QStringLiteral(" user=pc_3b"));
    // Counts over both starts of this test, as `boxes` is not cleared in between. Each matching
    // box adds 1, since true counts as 1.
    const auto refusals = [this] {
        int count = 0;
        for (const MessageRequest& box : boxes)
            count += box.text.startsWith(QStringLiteral("Der Klassenserver lässt diesen Computer nicht zu"));
        return count;
    };

    Application& zumo = start();
    EXPECT_EQ(whoAsked, 1);
    EXPECT_TRUE(questionListed.isEmpty());
    // The list arrives while the program runs, so the wait keeps the event loop going until both
    // children are in the record, for at most 60 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return zumo.recorder().record().children().size() == 2; }, 60000));
    whoAnswers = QStringLiteral("Ömer");
    zumo.dispatch(1016);
    // One question at the start, which had no names to offer, and one before this run because
    // nobody had been chosen yet.
    EXPECT_EQ(whoAsked, 2);
    EXPECT_EQ(questionListed, QStringList({ QStringLiteral("Lena"), QStringLiteral("Ömer") }));
    EXPECT_EQ(observed, true);
    // After the class view (where the teacher may change the list) the list is read again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !zumo.isReadingClassChildren(); }, 60000));
    // Mia is added only once no reading is under way, so a third child in the record can come only
    // from a later reading.
    ASSERT_TRUE(server
                    .superuserQuery(QStringLiteral("INSERT INTO zumo.children (class_id, name, name_key) "
                                                   "SELECT id, 'Mia', 'mia' FROM zumo.classes"))
                    .isActive());
    // The teacher's login is cancelled: the list must be read again even when the class view was
    // not entered.
    dialogs.answer<TeacherLoginDialog>([](TeacherLoginDialog&) { return int(QDialog::Rejected); });
    zumo.dispatch(commandNumber(Command::ClassOverview));
    EXPECT_TRUE(QTest::qWaitFor([&] { return zumo.recorder().record().children().size() == 3; }, 60000));
    app.reset();

    // The pass file keeps the old password, so the next connection is refused. PostgreSQL checks a
    // password only when connecting, which is why the program was ended first.
    ASSERT_TRUE(server.superuserQuery(QStringLiteral("ALTER ROLE pc_3b PASSWORD 'changed'")).isActive());
    whoAnswers = QStringLiteral("Lena");
    start();
    EXPECT_EQ(whoAsked, 1) << "the list last read is asked from at once";
    // The refusal may come after start() has returned, so it is waited for. The run that follows
    // must not add a second one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return refusals() > 0; }, 60000));
    app->dispatch(1016);
    EXPECT_EQ(observed, true) << "the child practises and is recorded all the same";
    EXPECT_EQ(refusals(), 1);
    qunsetenv("PGPASSFILE");
}

// A password written into the class's connection is not used: the user is
// told once at start, and the password is never shown.
TEST_F(ProgressCommandsTest, APasswordInTheClassConnectionIsToldOnceAndNeverShown)
{
    writeIni(SettingsFileName, QStringLiteral("Klasse"), QStringLiteral("Server"),
        QStringLiteral("host=127.0.0.1 port=1 user=pc_3b password=Geheimwort"));
    // Besides counting, each call looks for the password in all boxes so far. The last call, after
    // the run, covers the boxes that came with it.
    const auto notices = [this] {
        int count = 0;
        for (const MessageRequest& box : boxes) {
            EXPECT_FALSE(box.text.contains(QStringLiteral("Geheimwort"))) << box.text.toStdString();
            count += box.text.startsWith(
                QStringLiteral("In zumo.ini steht ein Passwort für den Klassenserver."));
        }
        return count;
    };
    Application& zumo = start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return notices() > 0; }, 10000));
    zumo.dispatch(1016);
    EXPECT_EQ(notices(), 1);
}

TEST_F(ProgressCommandsTest, TheSwitchTurnsRecordingOffAndOnAndIsKept)
{
    Application& zumo = start();
    // Switching off is asked once, "Nein" unless chosen; "Nein" keeps recording on.
    answer = MessageAnswer::No;
    // Triggering a checkable QAction flips its mark before the handler runs. After "Nein" the mark
    // must therefore be set back, which the check of isChecked() below covers.
    recordItem()->trigger();
    ASSERT_EQ(told().size(), 1);
    EXPECT_EQ(boxes.back().buttons, MessageButtons::CautiousYesNo);
    EXPECT_TRUE(zumo.isRecording());
    EXPECT_TRUE(recordItem()->isChecked());
    answer = MessageAnswer::Yes;
    recordItem()->trigger();
    EXPECT_EQ(told().size(), 2);
    EXPECT_FALSE(zumo.isRecording());
    EXPECT_FALSE(recordItem()->isChecked());
    // The default passed is the opposite of the value expected, here 1 against 0, so a missing
    // entry cannot pass for a saved one. The reading at the end does the same the other way round.
    EXPECT_EQ(
        IniFile::readInt(QStringLiteral("Fortschritt"), QStringLiteral("Aufzeichnen"), 1, SettingsFileName),
        0);
    zumo.dispatch(1016);
    EXPECT_EQ(observed, false);

    // The next start keeps it off.
    app.reset();
    Application& again = start();
    EXPECT_FALSE(again.isRecording());
    EXPECT_FALSE(recordItem()->isChecked());
    // Switching on asks nothing.
    boxes.clear();
    recordItem()->trigger();
    EXPECT_TRUE(told().isEmpty());
    EXPECT_TRUE(again.isRecording());
    EXPECT_TRUE(recordItem()->isChecked());
    EXPECT_EQ(
        IniFile::readInt(QStringLiteral("Fortschritt"), QStringLiteral("Aufzeichnen"), 0, SettingsFileName),
        1);
}

TEST_F(ProgressCommandsTest, TheStartAsksWhoPractisesOnlyFromTwoChildren)
{
    struct Case {
        QStringList children;
        bool recording;
        int asked;
    };
    // The rule needs both conditions: at least two children and recording on. The last case has
    // two children but recording off, and so expects no question.
    const Case cases[] = {
        { {}, true, 0 },
        { { QStringLiteral("Anna") }, true, 0 },
        { { QStringLiteral("Anna"), QStringLiteral("Ben") }, true, 1 },
        { { QStringLiteral("Anna"), QStringLiteral("Ben") }, false, 0 },
    };
    for (const Case& c : cases) {
        // Without this the children of the previous case would still be in the record. The program
        // was ended at the end of that round, so the file is no longer in use.
        QFile::remove(recordPath);
        setUpChildren(c.children);
        IniFile::writeText(QStringLiteral("Fortschritt"), QStringLiteral("Aufzeichnen"),
            c.recording ? QStringLiteral("1") : QStringLiteral("0"), SettingsFileName);
        start();
        EXPECT_EQ(whoAsked, c.asked) << c.children.size() << " children, recording " << c.recording;
        app.reset();
    }
}

TEST_F(ProgressCommandsTest, ADamagedRecordIsMovedAsideAndToldOnce)
{
    // The program has not run yet, so the record's folder may not exist, and opening the file for
    // writing would not create it.
    QDir().mkpath(data.filePath(QStringLiteral("zumo")));
    QFile damaged(recordPath);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // An SQLite file begins with a fixed header text. A block of x does not, so the file cannot be
    // read as a database.
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();

    Application& zumo = start();
    ASSERT_EQ(told().size(), 1);
    const QString moved = zumo.recorder().record().movedAsideTo();
    EXPECT_TRUE(moved.endsWith(QStringLiteral(".defekt"))) << moved.toStdString();
    EXPECT_TRUE(told()[0].contains(QFileInfo(moved).fileName())) << told()[0].toStdString();
    QFile kept(moved);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The user's file must survive byte for byte under its new name; it is put aside, not emptied
    // or repaired.
    EXPECT_EQ(kept.readAll(), QByteArray(4096, 'x'));
    // The fresh record works.
    zumo.dispatch(5003);
    EXPECT_EQ(mapsShown, 1);
    EXPECT_EQ(told().size(), 1);
}

TEST_F(ProgressCommandsTest, DamageFoundWhileTheProgramRunsIsToldAndTheFileMovedAside)
{
    setUpChildren({ QStringLiteral("Anna") });
    {
        PracticeRecord record(recordPath);
        ASSERT_EQ(record.open(), RecordOpen::Opened);
        // Enough answers to spread the file over many pages, so that its middle lies well away
        // from the header and the damage is not already there when the program opens the file.
        for (int i = 0; i < 3000; ++i)
            ASSERT_TRUE(record.append(1,
                RecordedAnswer { { Operation::Multiplication, i % 10 + 1, i % 7 + 1 }, Outcome::RightFirstTry,
                    i, QDateTime::currentDateTimeUtc() }));
    }
    Application& zumo = start();
    EXPECT_TRUE(told().isEmpty());
    // Pages in the middle of the file go bad while the program runs.
    {
        QFile file(recordPath);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Integer division rounds down to a multiple of 4096. A file of 41 blocks gives 41 / 2 =
        // 20, so writing starts at byte 81920 and zeroes blocks 20 to 22.
        file.seek(file.size() / 4096 / 2 * 4096);
        file.write(QByteArray(3 * 4096, '\0'));
    }
    // An answer from elsewhere makes every connection read the file afresh.
    zumo.progressRecording().taskAnswered(AnsweredTask { { Operation::Division, 2, 2 }, Outcome::Solved, 9 });
    zumo.recorder().waitUntilWritten();
    // The result is not needed: reading the many answers of child 1 leads through the middle of
    // the file, where the damage is.
    zumo.recorder().record().answers(1);

    zumo.dispatch(5003);
    ASSERT_EQ(told().size(), 1);
    EXPECT_TRUE(told()[0].startsWith(QStringLiteral("Die Fortschrittsdatei war beschädigt.")))
        << told()[0].toStdString();
    // The map still opens after the box: damage is told but does not stop the command that met it.
    EXPECT_EQ(mapsShown, 1);
    const QStringList asides = QDir(QFileInfo(recordPath).absolutePath()).entryList({ "*.defekt" });
    EXPECT_EQ(asides.size(), 1);
    // The fresh record takes the next answers.
    zumo.progressRecording().taskAnswered(AnsweredTask { { Operation::Division, 3, 3 }, Outcome::Solved, 9 });
    zumo.recorder().waitUntilWritten();
    const QList<Child> children = zumo.recorder().record().children();
    ASSERT_EQ(children.size(), 1);
    // One answer and not some 3000: the earlier ones went aside with the damaged file, and the
    // fresh record holds only what was given since.
    EXPECT_EQ(zumo.recorder().record().answers(children[0].id).size(), 1);
}

TEST_F(ProgressCommandsTest, ARecordThatCannotBeOpenedIsToldOnceAndTheProgramGoesOn)
{
    // A file where the record's folder should be.
    QFile blocker(data.filePath(QStringLiteral("zumo")));
    // An ordinary file under the folder's name makes creating the folder fail whatever rights the
    // user running the tests has.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    Application& zumo = start();
    ASSERT_EQ(told().size(), 1);
    EXPECT_EQ(told()[0],
        QStringLiteral(
            "Der Fortschritt kann nicht aufgezeichnet werden. Zumo läuft ohne Aufzeichnung weiter."));
    zumo.dispatch(1016);
    // The run itself still opens, only without an observer.
    EXPECT_EQ(observed, false);
    EXPECT_EQ(told().size(), 1);
    // Asked for by name, the map and the children say why they do not open.
    zumo.dispatch(5003);
    zumo.dispatch(5001);
    EXPECT_EQ(mapsShown + childrenShown, 0);
    // One box from the start and one for each of the two commands. The run in between added none.
    ASSERT_EQ(told().size(), 3);
    EXPECT_EQ(told()[1], QStringLiteral("Der Fortschritt kann nicht geöffnet werden."));
}

TEST_F(ProgressCommandsTest, ARecordOfANewerVersionIsToldAndLeftAlone)
{
    setUpChildren({ QStringLiteral("Anna") });
    {
        // The connection has its own name and its own block. Qt wants the QSqlDatabase and
        // QSqlQuery objects gone before removeDatabase(), or it warns that the connection is still
        // in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
        db.setDatabaseName(recordPath);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("UPDATE schema_version SET version = 99")));
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("newer"));

    Application& zumo = start();
    ASSERT_EQ(told().size(), 1);
    EXPECT_EQ(told()[0],
        QStringLiteral("Die Fortschrittsdatei „fortschritt.sqlite“ wurde von einer neueren Zumo-Version "
                       "geschrieben. Zumo läuft ohne Aufzeichnung weiter."));
    zumo.dispatch(1016);
    EXPECT_EQ(observed, false);
    app.reset();
    PracticeRecord record(recordPath);
    // Opening gives the same verdict after the program has run, so the higher version number was
    // not overwritten; nor was the file put aside as damaged.
    EXPECT_EQ(record.open(), RecordOpen::WrittenByNewerVersion);
    EXPECT_TRUE(QDir(QFileInfo(recordPath).absolutePath()).entryList({ "*.defekt" }).isEmpty());
}

TEST_F(ProgressCommandsTest, TheChildsNameIsInTheCaptionsOnlyWhenChildrenAreToldApart)
{
    struct Case {
        QStringList children;
        QString chosen;
        QString window;
        QString run;
    };
    const QString program = QStringLiteral("Zumo für Windows V1.75");
    // No child and a single child look the same: no name anywhere. Only with two children does the
    // chosen name appear, in the window's title and in the run's caption.
    const Case cases[] = {
        { {}, {}, program, QStringLiteral("7-er-Reihe") },
        { { QStringLiteral("Lena") }, {}, program, QStringLiteral("7-er-Reihe") },
        { { QStringLiteral("Lena"), QStringLiteral("Tom") }, QStringLiteral("Lena"),
            program + QStringLiteral(" – Lena"), QStringLiteral("7-er-Reihe – Lena") },
    };
    for (const Case& c : cases) {
        QFile::remove(recordPath);
        setUpChildren(c.children);
        whoAnswers = c.chosen;
        Application& zumo = start();
        EXPECT_EQ(zumo.mainWindow()->windowTitle(), c.window) << c.children.size() << " children";
        // Lena has no answers here, so the greeting is her name alone, without a number of tasks.
        EXPECT_EQ(
            zumo.mainWindow()->message(), c.chosen.isEmpty() ? QString() : QStringLiteral("Hallo Lena!"));
        // start() does not reset the caption, so without this one left from the previous case
        // could pass for this run's.
        runCaption.clear();
        zumo.dispatch(1016);
        EXPECT_EQ(runCaption, c.run) << c.children.size() << " children";
        app.reset();
    }
}

TEST_F(ProgressCommandsTest, TheChosenChildIsGreetedWithTodaysTasks)
{
    setUpChildren({ QStringLiteral("Lena"), QStringLiteral("Tom") });
    {
        // Every fact of Lena's 7-row missed yesterday: all ten are to be practised.
        PracticeRecord record(recordPath);
        ASSERT_EQ(record.open(), RecordOpen::Opened);
        const qint64 lena = record.children().first().id;
        const QDateTime yesterday = QDateTime::currentDateTime().addDays(-1);
        for (int number = 1; number <= 10; ++number)
            ASSERT_TRUE(record.append(lena,
                RecordedAnswer {
                    { Operation::Multiplication, 7, number }, Outcome::Solved, 2000, yesterday }));
    }
    // The length of a run is set below the number of facts due, so the greeting shows which of the
    // two it names: ten facts are due, a run has 6 tasks, and it says 6.
    IniFile::writeText(
        QStringLiteral("Parameter"), QStringLiteral("Aufgaben"), QStringLiteral("6"), SettingsFileName);
    whoAnswers = QStringLiteral("Lena");
    Application& zumo = start();
    EXPECT_EQ(zumo.mainWindow()->message(), QStringLiteral("Hallo Lena! Heute sind 6 Aufgaben dran."));
}

TEST_F(ProgressCommandsTest, RecordingSwitchedOnLaterAsksWhoPractisesBeforeTheFirstRun)
{
    setUpChildren({ QStringLiteral("Lena"), QStringLiteral("Tom") });
    {
        PracticeRecord record(recordPath);
        ASSERT_EQ(record.open(), RecordOpen::Opened);
        // Stored as if chosen at an earlier start; the choice is still there when recording is
        // switched on below.
        ASSERT_TRUE(record.setCurrentChild(record.children().first().id));
    }
    IniFile::writeText(
        QStringLiteral("Fortschritt"), QStringLiteral("Aufzeichnen"), QStringLiteral("0"), SettingsFileName);
    Application& zumo = start();
    EXPECT_EQ(whoAsked, 0);
    recordItem()->trigger();
    ASSERT_TRUE(zumo.isRecording());

    // Escape keeps Lena, chosen at an earlier start, as its button says.
    whoAnswers.clear();
    zumo.dispatch(1016);
    EXPECT_EQ(whoAsked, 1);
    EXPECT_EQ(observed, true);
    EXPECT_EQ(runCaption, QStringLiteral("7-er-Reihe – Lena"));
    // Escape counts as an answer here, since there is a child to keep. The second run therefore
    // does not ask again.
    zumo.dispatch(1016);
    EXPECT_EQ(whoAsked, 1);
}

TEST_F(ProgressCommandsTest, TheQuestionAtStartComesBeforeTheStartUpSound)
{
    setUpChildren({ QStringLiteral("Lena"), QStringLiteral("Tom") });
    whoAnswers = QStringLiteral("Tom");
    start();
    EXPECT_EQ(whoAsked, 1);
    EXPECT_FALSE(soundBeforeQuestion);
    // The sound does come in the end, so the flag above is not false merely because nothing was
    // played.
    EXPECT_TRUE(sound.played.contains(QStringLiteral("hihoo.wav")));
}

TEST_F(ProgressCommandsTest, AfterTheChildWhoPractisesIsRemovedTheNextRunAsksWhoPractises)
{
    setUpChildren({ QStringLiteral("Anna"), QStringLiteral("Ben"), QStringLiteral("Cleo") });
    whoAnswers = QStringLiteral("Cleo");
    Application& zumo = start();
    PracticeRecord& record = zumo.recorder().record();
    // A copy taken before the removal: it still gives the ids of Anna, Ben and Cleo, in that
    // order, after Cleo has left the record.
    const QList<Child> children = record.children();
    const qint64 ben = children[1].id;
    ASSERT_TRUE(record.removeChild(children[2].id));
    // Cleo was removed directly in the record. Once the children's dialog has been opened and
    // closed, the window's title must no longer carry her name.
    zumo.dispatch(5001);
    EXPECT_EQ(zumo.mainWindow()->windowTitle(), QStringLiteral("Zumo für Windows V1.75"));

    // Escape: the run goes unrecorded, nobody is credited.
    whoAnswers.clear();
    zumo.dispatch(1016);
    EXPECT_EQ(whoAsked, 2);
    EXPECT_EQ(observed, false);
    // The choice stays empty and does not pass to Anna or Ben, who are still in the record.
    EXPECT_FALSE(record.currentChild());

    // Chosen: the run and its caption are Ben's.
    whoAnswers = QStringLiteral("Ben");
    zumo.dispatch(1016);
    EXPECT_EQ(whoAsked, 3);
    EXPECT_EQ(observed, true);
    EXPECT_EQ(runCaption, QStringLiteral("7-er-Reihe – Ben"));
    EXPECT_EQ(zumo.mainWindow()->windowTitle(), QStringLiteral("Zumo für Windows V1.75 – Ben"));
    zumo.progressRecording().taskAnswered(
        AnsweredTask { { Operation::Division, 6, 3 }, Outcome::RightFirstTry, 1200 });
    zumo.recorder().waitUntilWritten();
    EXPECT_EQ(record.answers(ben).size(), 1);
    EXPECT_TRUE(record.answers(children[0].id).isEmpty());

    // Once chosen, the next run asks nothing.
    zumo.dispatch(1016);
    EXPECT_EQ(whoAsked, 3);
}

// Answers given as a run gives them: one after the other, each with its own
// fact, so the order in the record can be checked.
class AnswersGiven {
public:
    // Keeps only a reference, so the program must outlive this object; it cannot be carried over
    // app.reset().
    explicit AnswersGiven(Application& zumo)
        : zumo(zumo)
    {
    }
    // A run of one answer.
    void give()
    {
        ProgressRecording& recording = zumo.progressRecording();
        // A run may report only if the recording offers itself as its observer. Anything else
        // means that recording is off or has no child.
        ASSERT_EQ(recording.observerForRun(), &recording);
        // Rows 2 to 9, numbers 1 to 10: count 0 gives row 2, number 1; count 37 gives row 2 + 3 =
        // 5, number 8; count 79 gives row 9, number 10. From 80 on the facts repeat, but a lost or
        // swapped answer still breaks the order compared.
        const Fact fact { Operation::Multiplication, 2 + count / 10 % 8, count % 10 + 1 };
        recording.taskAnswered(AnsweredTask { fact, Outcome::RightFirstTry, 1000 + count });
        // Noted whether or not the writing succeeds, so `facts` is what the record must hold in
        // the end.
        facts << fact;
        ++count;
        // Written or failed; then the run ends and whatever the writer told
        // has arrived.
        zumo.recorder().waitUntilWritten();
        recording.reportFailure();
        QCoreApplication::processEvents();
    }
    QList<Fact> stored() const
    {
        // Collected child by child, so this is the order in which the answers were given only
        // while they all belong to one child.
        QList<Fact> found;
        const PracticeRecord& record = zumo.recorder().record();
        for (const Child& child : record.children())
            for (const RecordedAnswer& answer : record.answers(child.id))
                found << answer.fact;
        return found;
    }

    Application& zumo;
    QList<Fact> facts;
    int count = 0;
};

TEST_F(ProgressCommandsTest, EachTimeTheDiskFillsTheUserIsToldAndNothingIsLost)
{
    FullDisk disk(1024);
    if (!disk.isMounted())
        GTEST_SKIP() << disk.reason().toStdString();
    // Set before start(), so that the record is created on the small disk. The first answer is
    // then written while there is still room.
    qputenv("XDG_DATA_HOME", QFile::encodeName(disk.path()));
    AnswersGiven answers(start());
    answers.give();
    ASSERT_EQ(answers.stored(), answers.facts);

    for (int stretch = 1; stretch <= 2; ++stretch) {
        ASSERT_TRUE(disk.fill());
        // A full disk need not fail the very next answer, as SQLite can first use free room within
        // the file. So answers are given until the box comes, and 500 is only a limit against
        // running on for ever.
        for (int i = 0; i < 500 && int(told().size()) < stretch; ++i)
            answers.give();
        ASSERT_EQ(told().size(), stretch) << "told when writing began to fail";
        // The box comes with the first answer that fails, hence "1 Antwort". In the second stretch
        // it is 1 again, so the count starts afresh once the waiting answers are written.
        EXPECT_EQ(told().last(),
            QStringLiteral("Der Fortschritt kann nicht aufgezeichnet werden. Zumo läuft ohne Aufzeichnung "
                           "weiter. 1 Antwort wurde nicht gespeichert; Zumo trägt sie nach, sobald die "
                           "Fortschrittsdatei wieder geschrieben werden kann."));
        // More failures in the same stretch are not told again.
        answers.give();
        answers.give();
        EXPECT_EQ(told().size(), stretch);
        EXPECT_LT(answers.stored().size(), answers.facts.size());

        // Space again: the waiting answers are written, in the order given.
        disk.empty();
        // This answer makes the writer try again: the waiting ones must go in before it, or the
        // order compared below would differ.
        answers.give();
        EXPECT_EQ(answers.stored(), answers.facts) << "stretch " << stretch;
        EXPECT_EQ(told().size(), stretch);
    }
    // With their own times, in order.
    const PracticeRecord& record = answers.zumo.recorder().record();
    const QList<RecordedAnswer> kept = record.answers(record.children().first().id);
    // Equal times are allowed, as two answers may fall within the same millisecond.
    for (qsizetype i = 1; i < kept.size(); ++i)
        EXPECT_LE(kept[i - 1].time, kept[i].time) << i;
}

TEST_F(ProgressCommandsTest, AnotherProgramsLockNeitherHoldsUpTheAnswerNorLosesIt)
{
    setUpChildren({ QStringLiteral("Anna") });
    {
        PracticeRecord record(recordPath);
        ASSERT_EQ(record.open(), RecordOpen::Opened);
        ASSERT_TRUE(record.setCurrentChild(1));
    }
    AnswersGiven answers(start());
    QProcess holder;
    holder.start(QStringLiteral(RECORD_OPENER), { QStringLiteral("hold"), recordPath });
    ASSERT_TRUE(holder.waitForStarted());
    // A wake-up may bring only part of a line, so this waits until a whole one is there. Only then
    // is the lock known to be held.
    while (!holder.canReadLine())
        ASSERT_TRUE(holder.waitForReadyRead(30000)) << holder.readAll().toStdString();
    ASSERT_EQ(holder.readLine(), QByteArray("held\n"));

    const Fact fact { Operation::Division, 6, 7 };
    answers.zumo.progressRecording().taskAnswered(AnsweredTask { fact, Outcome::RightFirstTry, 1500 });
    // The call came back while the other program still holds the lock: it
    // never waited for it.
    EXPECT_EQ(holder.state(), QProcess::Running);
    EXPECT_FALSE(holder.canReadLine());
    // The other program's own answer, 9 X 9, does not show yet either: its writing is not complete
    // while it holds the lock.
    EXPECT_TRUE(answers.stored().isEmpty());

    // The newline tells the holder to finish and let go of the lock; after that the waiting answer
    // can be written.
    holder.write("\n");
    ASSERT_TRUE(holder.waitForFinished(30000));
    EXPECT_EQ(holder.exitCode(), 0);
    answers.zumo.recorder().waitUntilWritten();
    // The holder's answer comes first because it held the lock first; the child's follows it.
    EXPECT_EQ(answers.stored(), (QList<Fact> { Fact { Operation::Multiplication, 9, 9 }, fact }));
    // Waiting for a lock is not a failure, so the user hears nothing of it.
    EXPECT_TRUE(told().isEmpty()) << told().join('|').toStdString();
}
}
