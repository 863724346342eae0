// SPDX-License-Identifier: GPL-3.0-or-later
// "Klasse ..." from the login to the view, against a real class server
// started by the test: a wrong password is said in the login dialog, which
// asks again; the right one opens the view of both children; a change to
// the children's list goes to the server.
#include "classroom/classview.h"

#include "classroom/classoverviewdialog.h"
#include "classroom/teacherlogindialog.h"
#include "platform/messagebox.h"
#include "postgresserver.h"
#include "scripteddialogrunner.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSemaphore>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(ClassViewTest, AWrongPasswordIsSaidAndAskedAgainTheRightOneShowsBothChildren)
{
    TestPostgresServer server;
    // The skip reason comes before isRunning, so that a machine unable to run the server skips the
    // test instead of failing it. GTEST_SKIP and the ASSERT macros both leave the test at once.
    if (!server.skipReason().isEmpty())
        GTEST_SKIP() << server.skipReason().toStdString();
    ASSERT_TRUE(server.isRunning()) << server.failure().toStdString();
    ASSERT_TRUE(server.setUpClass(u"3b"_s, u"pc_3b"_s, u"pc 3b"_s, u"lehrer_3b"_s, u"Tafel 3b"_s))
        << server.failure().toStdString();
    // unnest turns the array into two rows, so one INSERT adds both children, with 'lena' and
    // 'tim' as their name_key.
    server.superuserQuery(uR"(INSERT INTO zumo.children (class_id, name, name_key)
        SELECT id, n, lower(n) FROM zumo.classes, unnest(ARRAY['Lena', 'Tim']) AS n WHERE name = '3b')"_s);
    QStringList told;
    // Collects message texts in `told` instead of showing boxes that would wait for a click. The
    // handler refers to a local variable, so it is taken out again once openClassView has
    // returned.
    setMessageBoxHandlerForTesting([&](const MessageRequest& request) {
        told << request.text;
        return MessageAnswer::Ok;
    });

    ScriptedDialogRunner dialogs;
    QStringList refusals;
    int asked = 0;
    // Runs once for each login dialog. It notes the refusal before it answers, so entry 0 belongs
    // to the first, untouched dialog and entry 1 tells how "Kreide" fared. `asked` then picks the
    // password: 1 gives the wrong one, 2 the right one.
    dialogs.answer<TeacherLoginDialog>([&](TeacherLoginDialog& login) {
        refusals << login.refusal();
        EXPECT_EQ(login.login(), u"lehrer_3b"_s);
        EXPECT_TRUE(login.password().isEmpty()) << "a refused password is not offered again";
        login.passwordField()->setText(++asked == 1 ? u"Kreide"_s : u"Tafel 3b"_s);
        return int(QDialog::Accepted);
    });
    QStringList shown;
    // Answers the question for a name that view.addChild() asks below, so this runs nested inside
    // the answer to the overview dialog.
    dialogs.answer<QInputDialog>([](QInputDialog& box) {
        box.setTextValue(u"Mia"_s);
        return int(QDialog::Accepted);
    });
    // Notes the names as first read, Lena and Tim, then adds a child and notes the chosen one. The
    // record is fetched anew after addChild, and chosenChild must hold an index by then, since it
    // is dereferenced. Mia being chosen makes `shown` Lena, Tim, Mia, although by name_key she
    // comes between the two.
    dialogs.answer<ClassOverviewDialog>([&](ClassOverviewDialog& view) {
        for (const ChildStanding& standing : view.record().children())
            shown << standing.child.name;
        view.addChild();
        shown << view.record().children()[*view.chosenChild()].child.name;
        return int(QDialog::Accepted);
    });
    QWidget window;
    openClassView(
        &window, dialogs, classServerConfigOf(server.connectionString(), u"lehrer_3b"_s), QDate(2026, 5, 13));
    setMessageBoxHandlerForTesting({});

    ASSERT_EQ(refusals.size(), 2);
    EXPECT_TRUE(refusals[0].isEmpty());
    EXPECT_TRUE(refusals[1].startsWith(u"Der Klassenserver hat die Anmeldung abgelehnt."_s))
        << refusals[1].toStdString();
    // The rejected password must not turn up in the text shown on screen.
    EXPECT_FALSE(refusals[1].contains(u"Kreide"_s));
    EXPECT_EQ(shown, QStringList({ u"Lena"_s, u"Tim"_s, u"Mia"_s }));
    EXPECT_TRUE(told.isEmpty()) << told.join(u" | "_s).toStdString();
    // Asks the server itself, past the view, so a child added only to the view's own record would
    // not pass. Ordering by name_key makes the joined string predictable.
    QSqlQuery names
        = server.superuserQuery(u"SELECT string_agg(name, ',' ORDER BY name_key) FROM zumo.children"_s);
    ASSERT_TRUE(names.next());
    EXPECT_EQ(names.value(0).toString(), u"Lena,Mia,Tim"_s);
}

TEST(ClassViewTest, AServerThatCannotBeReachedIsToldAndTheViewStaysClosed)
{
    ScriptedDialogRunner dialogs;
    dialogs.answer<TeacherLoginDialog>([](TeacherLoginDialog& login) {
        login.passwordField()->setText(u"Tafel"_s);
        return int(QDialog::Accepted);
    });
    QStringList told;
    setMessageBoxHandlerForTesting([&](const MessageRequest& request) {
        told << request.text;
        return MessageAnswer::Ok;
    });
    // Port 9 (discard) has no PostgreSQL behind it.
    openClassView(nullptr, dialogs, classServerConfigOf(u"host=127.0.0.1 port=9 dbname=zumo"_s, u"lehrer"_s),
        QDate(2026, 5, 13));
    setMessageBoxHandlerForTesting({});
    // The password is asked before the server is tried, so the login dialog runs once. Unlike a
    // refused password, an unreachable server does not bring the login back; it is told in one
    // message box, and no overview dialog follows.
    EXPECT_EQ(dialogs.ran, QStringList { u"TeacherLoginDialog"_s });
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(u"Der Klassenserver ist nicht erreichbar."_s)) << told[0].toStdString();
}

// The work runs off the window's thread; "Abbrechen" gives the window back at
// once while the work goes on to its end by itself.
TEST(ClassViewTest, BusyWorkRunsOnAThreadOfItsOwnAndCancellingReturnsAtOnce)
{
    QWidget window;
    QThread* workedOn = nullptr;
    // True means that the work ran to its end, so `workedOn` can be read here without a lock. The
    // thread pointer is only compared, not used, as the thread may be gone by now.
    EXPECT_TRUE(runWhileBusy(
        &window, u"Die Klasse wird gelesen ..."_s, [&] { workedOn = QThread::currentThread(); }));
    EXPECT_NE(workedOn, nullptr);
    EXPECT_NE(workedOn, QThread::currentThread());

    // Starts without permits, so the second piece of work blocks in acquire() until the test
    // releases it. That keeps it unfinished for certain when the cancelling is checked.
    QSemaphore hold;
    std::atomic<bool> ended = false;
    // Must be set before runWhileBusy, which does not return until the work ends or is cancelled.
    // The timer fires in the event loop that runs meanwhile, finds the progress dialog by its
    // object name and clicks its button.
    QTimer::singleShot(50, &window, [&] {
        auto* busy = window.findChild<QProgressDialog*>(u"classBusy"_s);
        ASSERT_NE(busy, nullptr);
        auto* cancel = busy->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), u"Abbrechen"_s);
        cancel->click();
    });
    EXPECT_FALSE(runWhileBusy(&window, u"Die Klasse wird gelesen ..."_s, [&] {
        hold.acquire();
        ended = true;
    }));
    EXPECT_FALSE(ended) << "the window came back before the work ended";
    // Lets the abandoned work go on. It still refers to `hold` and `ended` on this stack, so the
    // test has to wait for it before returning; qWaitFor keeps events running and gives up after
    // its timeout.
    hold.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended.load(); }));
}
