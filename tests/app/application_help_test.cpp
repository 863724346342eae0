// SPDX-License-Identifier: GPL-3.0-or-later
// Help and outside programs from the application: the help requests of the
// menu and of dialogs with the record of whether help was used, the help
// filter (F1, Shift+F1, Escape), closing help at the end, the clock,
// calculator and manual, and the two information dialogs.
#include "app/application.h"
#include "app/mainwindow.h"
#include "app/outsideprograms.h"
#include "exercise/exercisedialog.h"

#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/screen.h"
#include "recordinghelpclient.h"
#include "recordinglauncher.h"
#include "recordingsoundplayer.h"
#include "rewardfixture.h"
#include "scripteddialogrunner.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs a real Application whose sound, help, outside programs and dialogs are objects that record
// or follow a script. A test sends a menu command, an accelerator or a key and then reads what
// came of it: help.requests for help, launcher.started for programs, exercises for rows begun and
// boxes for messages.
class ApplicationHelpTest : public RewardFixture {
protected:
    void SetUp() override
    {
        RewardFixture::SetUp();
        // An exercise never runs here: its row is noted in exercises and the dialog answers as if
        // cancelled.
        dialogs.answer<ExerciseDialog>([this](ExerciseDialog& dialog) {
            exercises.append(dialog.run().row());
            return static_cast<int>(TemplateDialog::IdCancel);
        });
        // The application is given pointers to the members declared before it, so they must
        // outlive it.
        app = std::make_unique<Application>(sound, &help, &launcher, &dialogs);
        app->start();
        // Start-up can end later than start() returns, so the event loop runs until it has; the
        // main window is fetched only then.
        EXPECT_TRUE(QTest::qWaitFor([this] { return app->hasFinishedStartUp(); }));
        window = app->mainWindow();
        window->activateWindow();
        // Messages from the start-up are dropped, so that a test counts only its own.
        boxes.clear();
    }
    void TearDown() override
    {
        // The application goes first, while the base fixture it was started under is still set up.
        app.reset();
        RewardFixture::TearDown();
    }
    // A command chosen from the menu, as the user would.
    void choose(int command) { window->menuItem(static_cast<Command>(command))->trigger(); }
    void accelerator(int command)
    {
        // Accelerators are actions of their own, found by object name. Context help treats them
        // differently from menu items, so tests must choose the right way. The name must exist, as
        // findChild() gives null otherwise.
        window->findChild<QAction*>(QStringLiteral("accelerator%1").arg(command))->trigger();
    }
    static bool isHelpCursor(const QCursor& cursor)
    {
        // Qt reports BitmapCursor for any cursor made from a picture; the hot spot in the corner
        // and a pixmap that is not null narrow it down.
        return cursor.shape() == Qt::BitmapCursor && cursor.hotSpot() == QPoint(0, 0)
            && !cursor.pixmap().isNull();
    }
    // Over the main window only, never for the whole application.
    bool helpCursorShown() const { return isHelpCursor(window->cursor()); }

    RecordingSoundPlayer sound;
    RecordingHelpClient help;
    RecordingLauncher launcher;
    ScriptedDialogRunner dialogs;
    std::unique_ptr<Application> app;
    QList<int> exercises;
    MainWindow* window = nullptr;
};

} // namespace

TEST_F(ApplicationHelpTest, HelpCommandsAskTheHelpClientAndRecordItsAnswer)
{
    // The order counts: all cases run on one application, so the record left by one is what the
    // next must change. The third sets back what the first two have set, and the last sets back
    // the fourth.
    const struct {
        int command;
        bool answer;
        const char* request;
        bool helpUsed;
    } cases[] = {
        { 2001, true, "index", true },
        { 2002, true, "helponhelp", true },
        { 3000, false, "context 3000", false },
        { 3000, true, "context 3000", true },
        // A failing request sets the record back.
        { 2001, false, "index", false },
    };
    for (const auto& c : cases) {
        help.requests.clear();
        boxes.clear();
        // Decides whether the help client reports success for the next request.
        help.answer = c.answer;
        choose(c.command);
        EXPECT_EQ(help.requests, QStringList { c.request }) << c.command;
        EXPECT_EQ(app->contextHelp().isHelpUsed(), c.helpUsed) << c.command;
        // Help that cannot be started is said, never silently nothing.
        if (c.answer) {
            EXPECT_TRUE(boxes.empty()) << c.command;
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u) << c.command;
        EXPECT_EQ(boxes[0].text, helpNotStartedText());
        EXPECT_EQ(boxes[0].owner, window);
    }
    EXPECT_TRUE(exercises.isEmpty());
}

TEST_F(ApplicationHelpTest, ADialogsHelpButtonIsRecordedToo)
{
    // The failing round comes second, so it also proves that a record already set is taken back.
    for (const bool answer : { true, false }) {
        help.answer = answer;
        help.requests.clear();
        boxes.clear();
        QWidget* running = nullptr;
        // Queued before the command, because choose() returns only when the modal dialog has
        // closed; the timer fires inside the dialog's own event loop.
        QTimer::singleShot(0, [&running] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_TRUE(dialog);
            // Kept to compare the message's owner later. The dialog may be gone by then, so the
            // pointer is only compared, not followed.
            running = dialog;
            auto* helpButton = dialog->findChild<QPushButton*>("control998");
            ASSERT_TRUE(helpButton);
            helpButton->click();
            // Closes the dialog, which lets choose() below return.
            dialog->findChild<QPushButton*>("control2")->click();
        });
        choose(107);
        EXPECT_EQ(help.requests, QStringList { "context 107" });
        EXPECT_EQ(app->contextHelp().isHelpUsed(), answer);
        // The message stands over the dialog whose button asked.
        ASSERT_EQ(boxes.size(), answer ? 0u : 1u);
        if (!answer) {
            EXPECT_EQ(boxes[0].text, helpNotStartedText());
            EXPECT_EQ(boxes[0].owner, running);
        }
    }
}

TEST_F(ApplicationHelpTest, F1OpensTheContentsWithoutRecordingIt)
{
    QTest::keyClick(window, Qt::Key_F1);
    EXPECT_EQ(help.requests, QStringList { "index" });
    EXPECT_FALSE(app->contextHelp().isHelpUsed());
    EXPECT_FALSE(app->contextHelp().isHelpModeOn());
    // So the end of the program leaves that help open.
    EXPECT_TRUE(window->close());
    // No "quit" has been added by closing, since help opened with F1 is not counted as used.
    EXPECT_EQ(help.requests, QStringList { "index" });
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ApplicationHelpTest, F1WithoutHelpSaysSo)
{
    help.answer = false;
    QTest::keyClick(window, Qt::Key_F1);
    EXPECT_EQ(help.requests, QStringList { "index" });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, helpNotStartedText());
}

TEST_F(ApplicationHelpTest, ContextHelpAnswersTheNextMenuCommandWithItsTopic)
{
    QTest::keyClick(window, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(app->contextHelp().isHelpModeOn());
    EXPECT_TRUE(helpCursorShown());
    // Shift+F1 by itself only switches the mode on; the request waits for a command.
    EXPECT_TRUE(help.requests.isEmpty());

    choose(1014);
    EXPECT_EQ(help.requests, QStringList { "context 1014" });
    EXPECT_TRUE(exercises.isEmpty());
    // The command was replaced by its topic altogether: no exercise ran and row 5 was not marked
    // as practised.
    EXPECT_FALSE(window->isRowPractised(multiplicationRow(5)));
    EXPECT_FALSE(app->contextHelp().isHelpModeOn());
    // A topic reached through context help does not count as help used, unlike the menu's own help
    // commands.
    EXPECT_FALSE(app->contextHelp().isHelpUsed());
    EXPECT_FALSE(helpCursorShown());

    // The mode lasted for one command only.
    choose(1014);
    EXPECT_EQ(exercises, QList<int> { 5 });
    EXPECT_TRUE(window->isRowPractised(multiplicationRow(5)));
}

TEST_F(ApplicationHelpTest, ContextHelpCoversEveryMenuCommand)
{
    for (const int command : { 117, 114, 2009, 24310 }) {
        help.requests.clear();
        // Needed in each round, because one menu command ends the mode.
        QTest::keyClick(window, Qt::Key_F1, Qt::ShiftModifier);
        choose(command);
        EXPECT_EQ(help.requests, QStringList { QString("context %1").arg(command) });
    }
    // None of the commands was carried out: 114 would have started the clock. The dialog of 2009
    // would have held up the test, as nothing here closes it.
    EXPECT_TRUE(launcher.started.empty());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ApplicationHelpTest, EscapeLeavesContextHelp)
{
    QTest::keyClick(window, Qt::Key_F1, Qt::ShiftModifier);
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(app->contextHelp().isHelpModeOn());
    EXPECT_FALSE(app->contextHelp().hasHelpCursor());
    EXPECT_FALSE(helpCursorShown());
    // With the mode left, the command starts its exercise again (1012 is row 3) and asks for no
    // topic.
    choose(1012);
    EXPECT_EQ(exercises, QList<int> { 3 });
    EXPECT_TRUE(help.requests.isEmpty());
}

TEST_F(ApplicationHelpTest, F1HeldDownTurnsAMenuCommandIntoHelp)
{
    // Pressed without a release, so the key counts as held while the command arrives.
    QTest::keyPress(window, Qt::Key_F1);
    // The key press itself opens the contents; that request is dropped so that only the command's
    // answer is compared.
    help.requests.clear();
    choose(1016);
    QTest::keyRelease(window, Qt::Key_F1);
    EXPECT_EQ(help.requests, QStringList { "context 1016" });
    EXPECT_TRUE(exercises.isEmpty());

    // Once the key is up, the same command starts row 7 as usual.
    choose(1016);
    EXPECT_EQ(exercises, QList<int> { 7 });
}

TEST_F(ApplicationHelpTest, F1OnAHighlightedMenuItemOpensItsTopic)
{
    for (const int command : { 117, 1014 }) {
        help.requests.clear();
        QAction* item = window->menuItem(static_cast<Command>(command));
        // The menu is reached as the action's parent.
        auto* menu = qobject_cast<QMenu*>(item->parent());
        ASSERT_TRUE(menu);
        // popup() returns at once, unlike exec(), so the test can go on with the menu open.
        menu->popup(window->mapToGlobal(QPoint(10, 10)));
        ASSERT_EQ(QApplication::activePopupWidget(), menu);
        // Stands for the user moving the highlight there; F1 goes to the menu, which has the
        // keyboard while it is open.
        menu->setActiveAction(item);
        QTest::keyClick(menu, Qt::Key_F1);
        EXPECT_EQ(help.requests, QStringList { QString("context %1").arg(command) });
        EXPECT_FALSE(menu->isVisible());
    }
    // Asking for the topic of 1014 did not also start its exercise.
    EXPECT_TRUE(exercises.isEmpty());
    EXPECT_FALSE(app->contextHelp().isHelpUsed());

    // Without a highlighted item F1 does nothing in a menu.
    help.requests.clear();
    auto* menu = qobject_cast<QMenu*>(window->menuItem(Command::Sound)->parent());
    menu->popup(window->mapToGlobal(QPoint(10, 10)));
    menu->setActiveAction(nullptr);
    QTest::keyClick(menu, Qt::Key_F1);
    EXPECT_TRUE(help.requests.isEmpty());
    menu->close();
}

TEST_F(ApplicationHelpTest, ADialogOpenedInContextHelpKeepsItsOwnCursor)
{
    QTest::keyClick(window, Qt::Key_F1, Qt::ShiftModifier);
    ASSERT_TRUE(helpCursorShown());
    // Starts as true, so the test cannot pass by the dialog's cursor never being looked at.
    bool dialogShowsHelpCursor = true;
    bool opened = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        opened = true;
        // The dialog could show the help cursor as its own or through an override for the whole
        // application, so both are looked at.
        dialogShowsHelpCursor = isHelpCursor(dialog->cursor())
            || (QApplication::overrideCursor() && isHelpCursor(*QApplication::overrideCursor()));
        dialog->findChild<QPushButton*>("control2")->click();
    });
    // An accelerator is used because a menu command would be answered with its help topic and open
    // no dialog.
    accelerator(9006);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(dialogShowsHelpCursor);
    EXPECT_TRUE(app->contextHelp().isHelpModeOn());
    EXPECT_TRUE(helpCursorShown()) << "the main window keeps it while the mode lasts";
}

TEST_F(ApplicationHelpTest, AcceleratorKeysAreCarriedOutInContextHelp)
{
    QTest::keyClick(window, Qt::Key_F1, Qt::ShiftModifier);
    accelerator(114);
    ASSERT_EQ(launcher.started.size(), 1u);
    // The clock is really started: accelerators are not turned into help, and they leave the mode
    // on for the next menu command.
    EXPECT_EQ(launcher.started[0].candidates, clockPrograms());
    EXPECT_TRUE(app->contextHelp().isHelpModeOn());
    EXPECT_TRUE(help.requests.isEmpty());
}

TEST_F(ApplicationHelpTest, ClosingQuitsTheHelpOnlyWhenHelpWasUsed)
{
    choose(2001);
    help.requests.clear();
    EXPECT_TRUE(window->close());
    // Contents opened from the menu count as help used, so closing sends one "quit"; after F1
    // alone it sends none.
    EXPECT_EQ(help.requests, QStringList { "quit" });
}

TEST_F(ApplicationHelpTest, ClockAndCalculatorAreStartedOrReportedMissing)
{
    const struct {
        int command;
        QStringList candidates;
        const char* missing;
    } cases[] = {
        { 114, clockPrograms(), "Kann ACLOCK.EXE nicht finden" },
        { 115, calculatorPrograms(), "Kann Datei WCALC.EXE nicht finden" },
    };
    // Two commands with three results each give six launches, every one with its own cleared
    // lists.
    for (const auto& c : cases) {
        // Only a program that is not found is reported; one found that fails
        // to start goes unreported, as every other failure of the start.
        for (const LaunchResult result :
            { LaunchResult::Started, LaunchResult::NotFound, LaunchResult::Failed }) {
            launcher.started.clear();
            boxes.clear();
            launcher.result = result;
            choose(c.command);
            ASSERT_EQ(launcher.started.size(), 1u);
            // A single request with all candidate programs and no arguments; choosing among the
            // candidates is left to the launcher.
            EXPECT_EQ(launcher.started[0], (RecordingLauncher::Request { c.candidates, {} }));
            if (result != LaunchResult::NotFound) {
                EXPECT_TRUE(boxes.empty()) << c.command << " " << int(result);
                continue;
            }
            ASSERT_EQ(boxes.size(), 1u) << c.command;
            EXPECT_EQ(boxes[0].text, QString::fromUtf8(c.missing));
            EXPECT_EQ(boxes[0].caption, QString());
            EXPECT_EQ(boxes[0].buttons, MessageButtons::Ok);
        }
    }
}

TEST_F(ApplicationHelpTest, TheManualIsOpenedByTheBrowserOrElseByTheHelpViewer)
{
    // The opener is tried only when there is a browser. Help is asked for the manual in every case
    // but the one where the opener has started.
    const struct {
        bool browser;
        LaunchResult opener;
        bool opened;
        QStringList help;
    } cases[] = {
        { true, LaunchResult::Started, true, {} },
        { true, LaunchResult::NotFound, true, { "manual" } }, // no opener after all
        { true, LaunchResult::Failed, true, { "manual" } }, // an opener that did not start
        { false, LaunchResult::Started, false, { "manual" } }, // an opener but nothing to show the page
        { false, LaunchResult::NotFound, false, { "manual" } },
    };
    for (const auto& c : cases) {
        launcher.started.clear();
        help.requests.clear();
        launcher.browser = c.browser;
        launcher.result = c.opener;
        // The manual is reached through its accelerator, number 1.
        accelerator(1);
        if (c.opened) {
            ASSERT_EQ(launcher.started.size(), 1u);
            // The openers get one argument, the full path of the manual's page in the test's
            // working directory.
            EXPECT_EQ(launcher.started[0],
                (RecordingLauncher::Request {
                    documentOpeners(), { QDir(work.path()).filePath("handbuch.html") } }));
        } else {
            EXPECT_TRUE(launcher.started.empty());
        }
        EXPECT_EQ(help.requests, c.help) << c.browser << int(c.opener);
    }
    // Neither a missing browser nor an opener that fails is told in a message, since the help
    // viewer steps in.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ApplicationHelpTest, InformationDialogsShowTheirTemplateAndCloseWithOk)
{
    const struct {
        int command;
        const char* caption;
        const char* text;
    } cases[] = {
        { 2009, "Info über Zumo", "Version 1.75" },
        { 3, "Fragen und Probleme ?", "Zumo-Team" },
    };
    for (const auto& c : cases) {
        QString caption;
        bool parented = false;
        bool hasText = false;
        // Runs inside the dialog's event loop. The variables taken by reference are still there,
        // because choose() does not return before the dialog is closed.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_TRUE(dialog);
            caption = dialog->windowTitle();
            parented = dialog->parentWidget() == window;
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                hasText = hasText || label->text() == QString::fromUtf8(c.text);
            // A running dialog keeps F1 to itself.
            QTest::keyClick(dialog, Qt::Key_F1);
            auto* ok = dialog->findChild<QPushButton*>("control1");
            ASSERT_TRUE(ok);
            ok->click();
        });
        choose(c.command);
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
        EXPECT_TRUE(parented);
        EXPECT_TRUE(hasText) << c.command;
        // OK has ended the dialog, and no other modal window is left behind.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    // The F1 sent to each dialog has not reached the help client.
    EXPECT_TRUE(help.requests.isEmpty());
}
