// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"
#include "app/mainwindow.h"
#include "classroom/teacherlogindialog.h"
#include "exercise/exercisedialog.h"
#include "exercise/rowchoicedialog.h"
#include "memory/memorygamedialog.h"
#include "progress/whopractisesdialog.h"

#include "platform/errors.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/screen.h"
#include "recordinghelpclient.h"
#include "recordingsoundplayer.h"
#include "rewardfixture.h"
#include "rewards/jokefile.h"
#include "scripteddialogrunner.h"
#include "settings/countdialog.h"
#include "ui/pictureview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {
// What an exercise dialog was handed, copied into plain values so that a test can still compare it
// after the dialog is gone. The operation is kept as a number, 0 for multiplication and 1 for
// division.
struct Exercise {
    QString caption;
    int row;
    int operation;
    int taskCount;
    bool operator==(const Exercise&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Exercise. Without it a failed comparison would print the raw bytes of the struct.
void PrintTo(const Exercise& e, std::ostream* os)
{
    *os << e.caption.toStdString() << " row " << e.row << " op " << e.operation << " tasks " << e.taskCount;
}

// Other stands for a picture that matches neither bitmap, so a blank or wrong icon fails a test
// instead of counting as one of the two faces.
enum class Face { Frowning, Smiling, Other };

// Tells the face by comparing the pixels of the menu item's icon with the two resource bitmaps.
// The command must have a menu item, as the pointer is used unchecked, and the start must have
// finished, as the faces are set only after the first paint.
Face faceOf(Application& zumo, int command)
{
    const QImage shown
        = zumo.mainWindow()->menuItem(static_cast<Command>(command))->icon().pixmap(14, 14).toImage();
    // QImage equality also compares size and format. Both sides are brought to ARGB32, because an
    // image taken from a pixmap and one loaded from an XPM need not share a format even when their
    // pixels look the same.
    const auto same = [&](const char* resource) {
        return shown.convertToFormat(QImage::Format_ARGB32)
            == QImage(QString::fromLatin1(resource)).convertToFormat(QImage::Format_ARGB32);
    };
    if (same(":/bitmaps/2676.xpm"))
        return Face::Frowning;
    if (same(":/bitmaps/2675.xpm"))
        return Face::Smiling;
    return Face::Other;
}

// The application with its dialogs answered by the test.
class ApplicationTest : public RewardFixture {
protected:
    // Registers the answers before an application exists, so that start() already finds them. Each
    // answer first records what its dialog was given, then either cancels it or, with the matching
    // real... flag set, runs it modally for a test that operates it.
    void SetUp() override
    {
        RewardFixture::SetUp();
        dialogs.answer<ExerciseDialog>([this](ExerciseDialog& dialog) {
            // Recorded before the dialog runs, so the record stands even when duringExercise
            // throws afterwards.
            exercise = Exercise { dialog.caption(), dialog.run().row(),
                static_cast<int>(dialog.run().operation()), dialog.run().taskCount() };
            const int result = realExercise ? dialog.exec() : TemplateDialog::IdCancel;
            // Runs once the dialog has been run or cancelled. An exception thrown here leaves this
            // answer and travels up into the command that opened the dialog, which is how the
            // error test makes a command fail.
            if (duringExercise)
                duringExercise();
            return result;
        });
        // What the row dialog answers: the row typed and whether OK was pressed.
        dialogs.answer<RowChoiceDialog>([this](RowChoiceDialog& dialog) {
            ++rowDialogs;
            // The dialog has to come up with 11 each time, whatever was typed before: after 25 was
            // confirmed, the next one must offer 11 again.
            EXPECT_EQ(dialog.row(), 11);
            if (realRowDialog)
                return dialog.exec();
            // The cast is needed because a lambda with several return statements must return the
            // same type from each, and exec() returns an int.
            if (!rowConfirmed)
                return static_cast<int>(TemplateDialog::IdCancel);
            dialog.control<QLineEdit>(9000)->setText(QString::number(rowTyped));
            // Clicking the real button lets the dialog's own handling set result() without
            // entering a modal loop.
            dialog.control<QAbstractButton>(TemplateDialog::IdOk)->click();
            return dialog.result();
        });
        dialogs.answer<MemoryGameDialog>([this](MemoryGameDialog& game) {
            memory = { game.board().row(), static_cast<int>(game.board().operation()) };
            return realMemory ? game.exec() : TemplateDialog::IdCancel;
        });
        dialogs.answer<CountDialog>([this](CountDialog& dialog) {
            countDialogs.push_back(dialog.count());
            return realCountDialog ? dialog.exec() : TemplateDialog::IdCancel;
        });
    }
    void TearDown() override
    {
        // The application goes before the fixture's own tear-down, so it never outlives what the
        // base class set up for it.
        app.reset();
        RewardFixture::TearDown();
    }
    // Writes to the section "Parameter" of zumo.ini. A value takes effect only when the
    // application reads it, so tests call this before start(), or before a count dialog that makes
    // the application read its count again.
    void set(const char* key, const char* value)
    {
        ASSERT_TRUE(IniFile::writeText(
            QStringLiteral("Parameter"), QString::fromLatin1(key), QString::fromLatin1(value), "zumo.ini"));
    }
    // The memory game's pictures, so the game can be set up.
    void provideMemoryPictures()
    {
        // Both names are relative, so the pictures land in the current directory. Only bild.bmp is
        // entered in zumo.ini; shape.bmp is found without an entry.
        QImage white(420, 312, QImage::Format_RGB32);
        white.fill(Qt::white);
        ASSERT_TRUE(white.save(QStringLiteral("bild.bmp"), "BMP"));
        ASSERT_TRUE(white.save(QStringLiteral("shape.bmp"), "BMP"));
        ASSERT_TRUE(IniFile::writeText(QStringLiteral("Memory"), QStringLiteral("memory1"),
            QStringLiteral("bild.bmp"), QStringLiteral("zumo.ini")));
    }
    // Builds an application, starts it and returns once its start has finished. A second call in
    // the same test replaces the first application, so a reference from the earlier call must not
    // be used any more; go through app instead.
    Application& start()
    {
        app = std::make_unique<Application>(sound, &help, nullptr, &dialogs);
        // Cleared and connected before start(), so a request to end that comes during the start is
        // recorded too, and none is left over from an earlier application.
        ended.reset();
        QObject::connect(app.get(), &Application::endRequested, [this](int exitCode) { ended = exitCode; });
        // qWaitFor turns the event loop until the condition holds or its default of five seconds
        // has passed, which lets the window paint.
        app->start();
        // The rest of the start follows the window's first paint.
        EXPECT_TRUE(QTest::qWaitFor([this] { return app->hasFinishedStartUp(); }));
        return *app;
    }

    // The application is given the player, the help client and the runner from outside. They are
    // declared before app, so they are destroyed after it.
    RecordingSoundPlayer sound;
    RecordingHelpClient help;
    ScriptedDialogRunner dialogs;
    std::unique_ptr<Application> app;

    // Empty until an exercise dialog has been opened, which is how tests see that a command
    // started no exercise.
    std::optional<Exercise> exercise;
    std::optional<std::pair<int, int>> memory;
    int rowTyped = 11;
    bool rowConfirmed = false;
    int rowDialogs = 0;
    std::function<void()> duringExercise;
    // The exit code of the last request to end; empty as long as the application wants to go on.
    std::optional<int> ended;
    // With one of these flags set, dispatch() blocks inside exec() until something closes the
    // dialog. A test must therefore queue a timer that does so before it dispatches the command.
    bool realExercise = false;
    bool realRowDialog = false;
    bool realMemory = false;
    std::vector<Settings::Count> countDialogs;
    bool realCountDialog = false;
};
}

TEST_F(ApplicationTest, StartShowsTheWindowAndPlaysTheStartUpSound)
{
    Application& zumo = start();
    MainWindow* window = zumo.mainWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Zumo für Windows V1.75"));
    EXPECT_EQ(window->pos(), QPoint(202, 164));
    EXPECT_EQ(window->centralWidget(), zumo.backgroundView());
    EXPECT_EQ(zumo.backgroundView()->pictureFile(), QStringLiteral("schueler.bmp"));
    EXPECT_EQ(sound.played, QStringList { QStringLiteral("hihoo.wav") });
    // The default, as no zumo.ini exists here.
    EXPECT_EQ(zumo.settings().taskCount(), 5);
    // Nothing is written at start-up.
    EXPECT_FALSE(QFile::exists(IniFile::pathFor("zumo.ini")));
}

// The sound and the menu faces wait for the window to be painted, so they
// never delay what the child sees first.
TEST_F(ApplicationTest, StartFinishesOnlyAfterTheFirstPaint)
{
    struct PaintWatch : QObject {
        bool painted = false;
        // Returns false so that the view still gets its events; the watch only listens.
        bool eventFilter(QObject*, QEvent* event) override
        {
            painted = painted || event->type() == QEvent::Paint;
            return false;
        }
    } watch;
    // Notes at each sound whether a paint came first. The length of the list is thus also the
    // number of sounds played.
    struct WatchingPlayer : SoundPlayer {
        const PaintWatch* watch = nullptr;
        std::vector<bool> paintedBefore;
        void play(const QString&) override { paintedBefore.push_back(watch->painted); }
    } player;
    player.watch = &watch;

    // Built by hand instead of with start(), which would wait for the end of the start and leave
    // no moment to look at the state before the first paint.
    app = std::make_unique<Application>(player, &help, nullptr, &dialogs);
    app->start();
    // Installed before the test turns the event loop, so that the paint which releases the rest of
    // the start is seen.
    app->backgroundView()->installEventFilter(&watch);
    EXPECT_FALSE(app->hasFinishedStartUp());
    EXPECT_TRUE(player.paintedBefore.empty());

    ASSERT_TRUE(QTest::qWaitFor([&] { return app->hasFinishedStartUp(); }));
    // One entry that is true: one sound, and it came after the paint.
    EXPECT_EQ(player.paintedBefore, std::vector<bool> { true });
    EXPECT_FALSE(app->mainWindow()->windowIcon().isNull());
    EXPECT_EQ(faceOf(*app, 1010), Face::Frowning);
    // A further call must change nothing.
    app->finishStartUp();
    EXPECT_EQ(player.paintedBefore.size(), 1u) << "the start-up sound plays once";
    app.reset(); // before the player it uses
}

// The window system has the frame icon when the window first appears, in
// the small sizes frames and task bars show, as bitmaps.
TEST_F(ApplicationTest, TheWindowHasItsIconWhenItIsShown)
{
    // As a filter on the application object it sees the events of all widgets, so the cast picks
    // out the main window. Only the first show counts: once the sizes are stored, later ones are
    // ignored.
    struct ShowWatch : QObject {
        std::optional<QList<QSize>> iconSizesAtShow;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show && !iconSizesAtShow)
                if (auto* window = qobject_cast<MainWindow*>(watched))
                    iconSizesAtShow = window->windowIcon().availableSizes();
            return false;
        }
    } watch;
    // start() both creates the application and shows its window, so there is no moment in between
    // to put a filter on the window itself.
    qApp->installEventFilter(&watch);
    start();
    qApp->removeEventFilter(&watch);
    ASSERT_TRUE(watch.iconSizesAtShow);
    for (const QSize size : { QSize(16, 16), QSize(32, 32), QSize(48, 48) })
        EXPECT_TRUE(watch.iconSizesAtShow->contains(size)) << size.width();
    const QImage shown = app->mainWindow()->windowIcon().pixmap(32, 32).toImage();
    EXPECT_EQ(shown.size(), QSize(32, 32));
    // An icon filled with one colour would have the right size too; the centre and a corner must
    // differ.
    EXPECT_NE(shown.pixel(16, 16), shown.pixel(0, 0)) << "a picture, not an empty square";
}

TEST_F(ApplicationTest, StartUpFollowsTheSettings)
{
    set("Sound", "0");
    set("Aufgaben", "12");
    set("Hintergrund", "fehlt.bmp");
    Application& zumo = start();
    // start() returns only after the start has finished, so an empty list means the sound was left
    // out and not that it is still to come.
    EXPECT_TRUE(sound.played.isEmpty());
    EXPECT_EQ(zumo.settings().taskCount(), 12);
    EXPECT_EQ(zumo.backgroundView()->pictureFile(), QStringLiteral("fehlt.bmp"));
    // The missing picture is reported and the program runs on.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Kann Bitmap-Datei nicht öffnen"));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Zumo für Windows V1.75"));
    EXPECT_TRUE(zumo.mainWindow()->isVisible());
}

// The rows 1 to 20 lie in sequence from 1010 for multiplication, so 1016 is 1010 + 6, row 7.
// Division starts at 1030, so 1039 is row 10. The rows 100 and 1000 have numbers outside these
// sequences.
TEST_F(ApplicationTest, RowCommandsCheckTheirItemAndRunTheExercise)
{
    Application& zumo = start();
    const struct {
        int command;
        Exercise exercise;
    } cases[] = {
        { 1016, { "7-er-Reihe", 7, 0, 5 } },
        { 1010, { "1-er-Reihe", 1, 0, 5 } },
        { 1029, { "20-er-Reihe", 20, 0, 5 } },
        { 1042, { "100-er-Reihe", 100, 0, 5 } },
        { 1043, { "1000-er-Reihe", 1000, 0, 5 } },
        { 1030, { "1-er-Reihe", 1, 1, 5 } },
        { 1039, { "10-er-Reihe", 10, 1, 5 } },
        { 1045, { "100-er-Reihe", 100, 1, 5 } },
        { 1046, { "1000-er-Reihe", 1000, 1, 5 } },
    };
    for (const auto& c : cases) {
        // Emptied so that a command which opens no dialog cannot pass on the record of the case
        // before it.
        exercise.reset();
        EXPECT_FALSE(zumo.mainWindow()->isRowPractised(static_cast<Command>(c.command))) << c.command;
        zumo.dispatch(c.command);
        EXPECT_EQ(exercise, c.exercise) << c.command;
        EXPECT_TRUE(zumo.mainWindow()->isRowPractised(static_cast<Command>(c.command))) << c.command;
    }
    // A row that was not dispatched stays unchecked, so a command marks its own item and not the
    // whole menu.
    EXPECT_FALSE(zumo.mainWindow()->isRowPractised(multiplicationRow(3)));
    EXPECT_EQ(rowDialogs, 0);
}

TEST_F(ApplicationTest, RowItemsFrownUntilTheirCommandRuns)
{
    Application& zumo = start();
    EXPECT_FALSE(zumo.mainWindow()->windowIcon().isNull());
    // Guards the comparisons below: if the resources were missing, null images would equal each
    // other, and if both pictures were the same, the faces could not be told apart.
    ASSERT_FALSE(QImage(":/bitmaps/2675.xpm").isNull());
    ASSERT_NE(QImage(":/bitmaps/2675.xpm"), QImage(":/bitmaps/2676.xpm"));
    for (int command = 1010; command <= 1047; ++command)
        EXPECT_EQ(faceOf(zumo, command), Face::Frowning) << command;

    zumo.dispatch(1012);
    zumo.dispatch(1040); // the row dialog is cancelled
    for (int command = 1010; command <= 1047; ++command) {
        // A cancelled row dialog still counts as having run, so 1040 smiles like 1012.
        const bool ran = command == 1012 || command == 1040;
        EXPECT_EQ(faceOf(zumo, command), ran ? Face::Smiling : Face::Frowning) << command;
    }
    // A new start shows every item unchecked again.
    start();
    // Read through app, since the second start() has destroyed the application zumo refers to.
    EXPECT_EQ(faceOf(*app, 1012), Face::Frowning);
}

TEST_F(ApplicationTest, ChoosingARowGoesThroughTheRowDialog)
{
    Application& zumo = start();
    // "Abbruch": checked all the same, no exercise.
    zumo.dispatch(1040);
    EXPECT_TRUE(zumo.mainWindow()->isRowPractised(Command::AnyMultiplicationRow));
    EXPECT_FALSE(exercise);

    rowConfirmed = true;
    // OK is pressed this time, but a row of 0 starts no exercise.
    rowTyped = 0;
    zumo.dispatch(1041);
    EXPECT_FALSE(exercise);

    rowTyped = 25;
    zumo.dispatch(1040);
    // A chosen row is captioned "25-Reihe", without the "-er" of the fixed rows.
    EXPECT_EQ(exercise, (Exercise { "25-Reihe", 25, 0, 5 }));
    zumo.dispatch(1041);
    EXPECT_EQ(exercise, (Exercise { "25-Reihe", 25, 1, 5 }));

    rowTyped = 7;
    // Has to come before the memory commands, as the game cannot be set up without its pictures.
    provideMemoryPictures();
    zumo.dispatch(1047);
    EXPECT_EQ(memory, (std::pair { 7, 1 }));
    zumo.dispatch(1044);
    EXPECT_EQ(memory, (std::pair { 7, 0 }));
    EXPECT_TRUE(zumo.mainWindow()->isRowPractised(Command::MultiplicationMemory));
    // One for each dispatch above, the cancelled one and the one with row 0 included.
    EXPECT_EQ(rowDialogs, 6);
}

// The file is changed behind the running application's back. The 8 tasks count only after command
// 9006, and although the scripted dialog is cancelled, the count is read again all the same.
TEST_F(ApplicationTest, CountsAreReadBackAfterTheirDialog)
{
    Application& zumo = start();
    set("Aufgaben", "8");
    set("Witze", "7");
    zumo.dispatch(1016);
    // Still the 5 from the start, although zumo.ini already says 8.
    EXPECT_EQ(exercise->taskCount, 5);
    zumo.dispatch(9006);
    zumo.dispatch(1016);
    EXPECT_EQ(exercise->taskCount, 8);

    zumo.dispatch(116);
    EXPECT_EQ(zumo.settings().jokeCount(), 7);
    EXPECT_EQ(countDialogs, (std::vector { Settings::Count::Tasks, Settings::Count::Jokes }));
}

TEST_F(ApplicationTest, AnErrorOfACommandIsReportedAndTheUserDecides)
{
    Application& zumo = start();
    // Drops what the start may have reported, so the counts below are those of the commands alone.
    boxes.clear();
    duringExercise = [] { throw BitmapError(); };

    answer = MessageAnswer::Yes;
    zumo.dispatch(1016);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("GDI-Dateilesefehler\nFortfahren?"));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("ObjectWindows-Exception"));
    EXPECT_EQ(boxes[0].icon, MessageIcon::Stop);
    EXPECT_EQ(boxes[0].buttons, MessageButtons::YesNo);
    // Yes means go on: no end is requested and the window stays.
    EXPECT_FALSE(ended);
    EXPECT_TRUE(zumo.mainWindow()->isVisible());
    // The item is checked even though its exercise ended in an exception.
    EXPECT_TRUE(zumo.mainWindow()->isRowPractised(multiplicationRow(7)));

    answer = MessageAnswer::No;
    // An exception of the standard library gets another caption than the BitmapError above.
    duringExercise = [] { throw std::runtime_error("kaputt"); };
    zumo.dispatch(1017);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].caption, QStringLiteral("Nicht behandelte Exception"));
    // No asks for the end with exit code 1. The test only records the request, so the objects stay
    // usable.
    EXPECT_EQ(ended, 1);
}

TEST_F(ApplicationTest, ExitClosesTheMainWindow)
{
    Application& zumo = start();
    // Goes through the menu item instead of dispatch(), so the connection from the menu to the
    // command is tested as well.
    zumo.mainWindow()->menuItem(Command::Exit)->trigger();
    EXPECT_FALSE(zumo.mainWindow()->isVisible());
}

TEST_F(ApplicationTest, ARowCommandOpensTheExerciseDialog)
{
    Application& zumo = start();
    realExercise = true;
    QString caption;
    bool modal = false;
    // Queued before dispatch(), which does not return while the dialog is open. The timer fires
    // inside the dialog's own event loop, reads what it needs and closes the dialog so that
    // dispatch() can go on.
    QTimer::singleShot(0, [&] {
        // If no dialog is open, caption and modal keep their initial values and the expectations
        // below fail.
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            caption = dialog->windowTitle();
            modal = dialog->parentWidget() == zumo.mainWindow();
            dialog->close();
        }
    });
    zumo.dispatch(1016);
    EXPECT_EQ(caption, QStringLiteral("7-er-Reihe"));
    EXPECT_TRUE(modal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(zumo.mainWindow()->isRowPractised(multiplicationRow(7)));
}

TEST_F(ApplicationTest, TheRowDialogDecidesWhetherTheExerciseRuns)
{
    Application& zumo = start();
    realRowDialog = true;
    // Queues the answer for the next row dialog, so it is called before each dispatch(). A null
    // pointer stands for Escape, other text is typed and confirmed with Return.
    const auto answerRowDialog = [&](const char* typed) {
        // The text pointer is captured by value, because the parameter is gone by the time the
        // timer fires.
        QTimer::singleShot(0, [&zumo, typed] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->parentWidget(), zumo.mainWindow());
            // Key events go to the focused widget, so the dialog is made the active window first.
            dialog->activateWindow();
            if (!typed) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                return;
            }
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("control9000"));
            ASSERT_TRUE(edit);
            // The field opens with 11 in it, and typing must replace that: "25" has to give row
            // 25, not 1125 or 2511.
            QTest::keyClicks(edit, QString::fromLatin1(typed));
            QTest::keyClick(edit, Qt::Key_Return);
        });
    };

    answerRowDialog(nullptr);
    zumo.dispatch(1040);
    EXPECT_FALSE(exercise);
    EXPECT_TRUE(zumo.mainWindow()->isRowPractised(Command::AnyMultiplicationRow));

    answerRowDialog("25");
    zumo.dispatch(1041);
    EXPECT_EQ(exercise, (Exercise { "25-Reihe", 25, 1, 5 }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ApplicationTest, TheMemoryCommandsOpenTheGameOverTheMainWindow)
{
    Application& zumo = start();
    boxes.clear();
    realMemory = true;
    rowConfirmed = true;
    rowTyped = 7;
    provideMemoryPictures();
    for (const auto& [command, kind] :
        { std::pair { 1044, Operation::Multiplication }, std::pair { 1047, Operation::Division } }) {
        // Declared inside the loop, so the second game cannot pass on what the first one left.
        std::optional<MemoryBoard> shown;
        bool overMainWindow = false;
        QTimer::singleShot(0, [&] {
            if (auto* game = qobject_cast<MemoryGameDialog*>(QApplication::activeModalWidget())) {
                // A copy, as the dialog and its board may be gone once dispatch() returns.
                shown = game->board();
                overMainWindow = game->parentWidget() == zumo.mainWindow();
                game->close();
            }
        });
        zumo.dispatch(command);
        ASSERT_TRUE(shown) << command;
        EXPECT_EQ(shown->row(), 7);
        EXPECT_EQ(shown->operation(), kind);
        EXPECT_TRUE(overMainWindow);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_TRUE(boxes.empty());
}

// The pictures are left out on purpose, so the game fails while it is being set up. The error
// takes the same path as that of an exercise, and Yes keeps the program running.
TEST_F(ApplicationTest, AMemoryGameWithoutItsPicturesIsReportedAndTheProgramGoesOn)
{
    Application& zumo = start();
    boxes.clear();
    realMemory = true;
    rowConfirmed = true;
    rowTyped = 7;
    answer = MessageAnswer::Yes;
    zumo.dispatch(1044);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("GDI-Dateilesefehler\nFortfahren?"));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("ObjectWindows-Exception"));
    EXPECT_FALSE(ended);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(zumo.mainWindow()->isVisible());
}

// A parent has set the count to 12 while jokes 1 to 25 are there: a typed
// joke becomes number 13 and the count 13, so jokes 14 to 25 stay out of the
// draw; the joke that was number 13 moves above them all.
TEST_F(ApplicationTest, ATypedJokeTakesTheNumberAfterTheCountAndRaisesIt)
{
    set("Witze", "12");
    for (int n = 1; n <= 25; ++n) {
        QFile shipped(QStringLiteral("witz%1.dat").arg(n));
        ASSERT_TRUE(shipped.open(QIODevice::WriteOnly));
        shipped.write(encodeJokeFile({ QStringLiteral("Witz %1").arg(n) }));
    }
    Application& zumo = start();
    // With a count of 12, "A" becomes number 13 and the old 13 moves to 26, the first number above
    // the 25 present. The count is then 13, so "B" becomes 14 and the old 14 moves to 27.
    const struct {
        int number;
        QString typed;
        int movedTo;
    } cases[] = { { 13, "A", 26 }, { 14, "B", 27 } };
    for (const auto& c : cases) {
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_TRUE(dialog);
            dialog->activateWindow();
            // Typed into whatever has the focus, so the dialog must open with the focus in its
            // text field. Alt+S then saves and closes it.
            QTest::keyClicks(dialog->focusWidget(), c.typed);
            QTest::keyClick(dialog->focusWidget(), Qt::Key_S, Qt::AltModifier);
        });
        zumo.dispatch(2);
        EXPECT_EQ(readJokeFile(QStringLiteral("witz%1.dat").arg(c.number)).lines.value(0), c.typed);
        EXPECT_EQ(readJokeFile(QStringLiteral("witz%1.dat").arg(c.movedTo)).lines.value(0),
            QStringLiteral("Witz %1").arg(c.number));
        // The new count must be both in the running settings and in zumo.ini, or it would be lost
        // with the next start.
        EXPECT_EQ(zumo.settings().jokeCount(), c.number);
        EXPECT_EQ(IniFile::readInt(
                      QStringLiteral("Parameter"), QStringLiteral("Witze"), 0, QStringLiteral("zumo.ini")),
            c.number);
    }
    // The jokes that were not in the way keep their numbers and their text.
    for (int n = 1; n <= 25; ++n) {
        if (n != 13 && n != 14) {
            EXPECT_EQ(readJokeFile(QStringLiteral("witz%1.dat").arg(n)).lines.value(0),
                QStringLiteral("Witz %1").arg(n));
        }
    }
    // Two jokes were moved, to 26 and 27, so nothing may have been written beyond them.
    EXPECT_FALSE(QFile::exists(QStringLiteral("witz28.dat")));
}

TEST_F(ApplicationTest, PraiseJokeAndFontCommandsRunTheirDialogsOverTheMainWindow)
{
    set("Witze", "7");
    Application& zumo = start();
    const struct {
        int command;
        const char* caption;
        const char* className;
    } cases[] = {
        { 108, "Eigene Lobe eingeben", "PraiseListDialog" },
        { 2, "Neuer Witz", "NewJokeDialog" },
        { 6, "Zeichensätze einstellen", "FontsDialog" },
    };
    for (const auto& c : cases) {
        // A failed ASSERT inside the timer leaves only the timer's function. This flag lets the
        // test itself notice that no dialog was reached.
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_TRUE(dialog) << c.command;
            seen = true;
            EXPECT_EQ(dialog->parentWidget(), zumo.mainWindow()) << c.command;
            EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.caption)) << c.command;
            EXPECT_STREQ(dialog->metaObject()->className(), c.className);
            dialog->activateWindow();
            // The joke dialog is filled in and saved, because the checks after the loop need a
            // stored joke; the others are just left with Escape.
            if (c.command == 2) {
                QTest::keyClick(dialog->focusWidget(), Qt::Key_W);
                QTest::keyClick(dialog->focusWidget(), Qt::Key_S, Qt::AltModifier);
            } else {
                QTest::keyClick(dialog, Qt::Key_Escape);
            }
        });
        zumo.dispatch(c.command);
        EXPECT_TRUE(seen) << c.command;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.command;
    }
    EXPECT_TRUE(QFile::exists("witz8.dat")) << "the joke is saved as number Witze + 1";
    EXPECT_EQ(zumo.settings().jokeCount(), 8) << "a saved joke can be drawn";
    EXPECT_EQ(
        IniFile::readInt(QStringLiteral("Parameter"), QStringLiteral("Witze"), 0, QStringLiteral("zumo.ini")),
        8);
}

// "Klasse ..." stands last in Spezial only on a computer of a class, and
// asks for the teacher's login first, the configured one filled in.
TEST_F(ApplicationTest, ClassViewIsOfferedOnlyWithAClassAndAsksForTheTeachersLoginFirst)
{
    // The order matters: the second pass writes the class into zumo.ini, where it stays, so the
    // pass without a class has to come first.
    for (const bool withClass : { false, true }) {
        SCOPED_TRACE(withClass ? "with a class" : "at home");
        if (withClass) {
            ASSERT_TRUE(IniFile::writeText(QStringLiteral("Klasse"), QStringLiteral("Server"),
                QStringLiteral("host=127.0.0.1 port=9 dbname=zumo"), "zumo.ini"));
            ASSERT_TRUE(IniFile::writeText(
                QStringLiteral("Klasse"), QStringLiteral("Lehrer"), QStringLiteral("lehrer_3b"), "zumo.ini"));
            // A computer of a class asks at start who practises.
            dialogs.answer<WhoPractisesDialog>([](WhoPractisesDialog&) { return int(QDialog::Rejected); });
        }
        Application& zumo = start();
        QAction* item = zumo.mainWindow()->menuItem(Command::ClassOverview);
        // Without a class the item does not exist at all, so the lookup gives a null pointer; it
        // is not merely disabled.
        ASSERT_EQ(item != nullptr, withClass);
        QString login;
        dialogs.answer<TeacherLoginDialog>([&](TeacherLoginDialog& dialog) {
            login = dialog.login();
            EXPECT_EQ(dialog.parentWidget(), zumo.mainWindow());
            EXPECT_EQ(dialog.passwordField()->echoMode(), QLineEdit::Password);
            return int(QDialog::Rejected);
        });
        // Forgets the question of who practises, which a start with a class has already run, so
        // that only the dialogs of the command are counted.
        dialogs.ran.clear();
        // Sent by number, so it can be tried at home too, where there is no item to trigger; there
        // it must open nothing.
        zumo.dispatch(commandNumber(Command::ClassOverview));
        if (!withClass) {
            EXPECT_TRUE(dialogs.ran.isEmpty());
            continue;
        }
        EXPECT_EQ(dialogs.ran, QStringList { QStringLiteral("TeacherLoginDialog") });
        EXPECT_EQ(login, QStringLiteral("lehrer_3b"));
        EXPECT_EQ(item->text(), QStringLiteral("&Klasse ..."));
        // The item's parent is its menu, whose actions come in display order. The class item has
        // to be last, directly after command 5005.
        const QList<QAction*> special = qobject_cast<QWidget*>(item->parent())->actions();
        EXPECT_EQ(special.last(), item);
        EXPECT_EQ(special[special.size() - 2]->objectName(), QStringLiteral("command5005"));
    }
}

// Each command's dialog goes through the dialog runner, over the main window;
// cancelled, it starts nothing more.
TEST_F(ApplicationTest, CommandsRunTheirDialogsThroughTheRunnerOverTheMainWindow)
{
    Application& zumo = start();
    std::vector<QWidget*> parents;
    // Takes the place of the answers from SetUp as well: command 1040 must also leave its parent
    // here, though RowChoiceDialog has an answer of its own.
    dialogs.answer<QDialog>([&](QDialog& dialog) {
        parents.push_back(dialog.parentWidget());
        return static_cast<int>(TemplateDialog::IdCancel);
    });
    const struct {
        int command;
        const char* className;
    } cases[] = {
        { 1040, "RowChoiceDialog" },
        { 9006, "CountDialog" },
        { 116, "CountDialog" },
        { 108, "PraiseListDialog" },
        { 2, "NewJokeDialog" },
        { 6, "FontsDialog" },
        { 113, "BackgroundDialog" },
        { 117, "SoundDialog" },
        { 107, "RewardKindDialog" },
        { 3, "CentredDialog" },
        { 2009, "CentredDialog" },
        { 5005, "MixedRowsDialog" },
    };
    for (const auto& c : cases) {
        dialogs.ran.clear();
        parents.clear();
        zumo.dispatch(c.command);
        // Compares the whole list, so a second dialog opened after the cancelled one would fail
        // the case.
        EXPECT_EQ(dialogs.ran, QStringList { QString::fromLatin1(c.className) }) << c.command;
        EXPECT_EQ(parents, std::vector<QWidget*> { zumo.mainWindow() }) << c.command;
    }
    // Cancelling the row dialog and the mixed rows dialog must not have led on to an exercise.
    EXPECT_FALSE(exercise);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
