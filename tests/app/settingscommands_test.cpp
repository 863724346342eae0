// SPDX-License-Identifier: GPL-3.0-or-later
// The settings commands of the menu, each through its real dialog, answered
// with keys as a user would.
#include "app/application.h"
#include "app/mainwindow.h"
#include "exercise/exercisedialog.h"

#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/screen.h"
#include "recordinghelpclient.h"
#include "recordingsoundplayer.h"
#include "scripteddialogrunner.h"
#include "tempprofile.h"
#include "ui/pictureview.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {
class SettingsCommandsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(profile.isValid() && workDir.isValid() && qtSettings.isValid());
        previousDir = QDir::currentPath();
        // From here on relative names such as "zoo.bmp" or "witz36.dat" resolve inside the
        // temporary folder.
        QDir::setCurrent(workDir.path());
        // QSettings takes a new path only for objects created later, so this has to precede the
        // application.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, qtSettings.path());
        setScreenSizeForTesting(QSize(1024, 768));
        // The handler captures the fixture, so TearDown() must uninstall it before the fixture
        // goes away.
        setMessageBoxHandlerForTesting([this](const MessageRequest& request) {
            boxes.push_back(request.text);
            return MessageAnswer::Ok;
        });
    }
    void TearDown() override
    {
        // The application goes first, while the message handler, the screen size and the working
        // directory it ran with are still in place.
        app.reset();
        setMessageBoxHandlerForTesting({});
        setScreenSizeForTesting(std::nullopt);
        // The temporary folders are removed only when the members are destroyed, after this call,
        // so the process no longer stands in the folder being deleted.
        QDir::setCurrent(previousDir);
    }
    // Builds the application and waits until its start-up has finished. Values a test wants
    // present from the beginning must be written with set() before this call.
    Application& start()
    {
        // The task count a run would have.
        dialogs.answer<ExerciseDialog>([this](ExerciseDialog& dialog) {
            lastTaskCount = dialog.run().taskCount();
            return static_cast<int>(TemplateDialog::IdCancel);
        });
        app = std::make_unique<Application>(sound, &help, nullptr, &dialogs);
        app->start();
        // Runs the event loop until the condition holds or the default timeout passes. A timeout
        // is recorded as a failure, but the test goes on.
        EXPECT_TRUE(QTest::qWaitFor([this] { return app->hasFinishedStartUp(); }));
        // Messages from the start-up are dropped, so `boxes` holds only what later commands
        // report.
        boxes.clear();
        return *app;
    }
    void set(const QString& section, const QString& key, const QString& value)
    {
        // The assertion leaves only this helper: a failed write marks the test as failed but does
        // not stop it.
        ASSERT_TRUE(IniFile::writeText(section, key, value, "zumo.ini"));
    }
    QString stored(const QString& section, const QString& key)
    {
        // The fallback text keeps a missing key apart from a key stored with an empty value, which
        // the empty background name relies on.
        return IniFile::readText(section, key, "<none>", 80, "zumo.ini");
    }
    // Runs the command; `answer` acts on its modal dialog, which must be a
    // child of the main window and must be closed afterwards.
    void answer(int command, const std::function<void(QWidget&)>& answer)
    {
        bool answered = false;
        // Queued before the dispatch because dispatch() does not return while the modal dialog is
        // open. The timer then fires inside the dialog's own event loop, where the dialog can be
        // reached as the active modal widget.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) {
                ADD_FAILURE() << "command " << command << " opened no dialog";
                return;
            }
            answered = true;
            EXPECT_EQ(dialog->parentWidget(), app->mainWindow());
            caption = dialog->windowTitle();
            // Qt matches shortcuts such as Alt+H only in the active window.
            dialog->activateWindow();
            answer(*dialog);
            // A dialog left open would keep dispatch() from returning and hang the test, so it is
            // reported and closed here. This also covers an `answer` that returned early from a
            // failed assertion.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog of command " << command << " is still open";
                dialog->close();
            }
        });
        app->dispatch(command);
        EXPECT_TRUE(answered);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    // Types into whichever child has the focus, so without a setFocus() the tests also depend on
    // the field the dialog focuses when it opens.
    static void keys(QWidget& dialog, const char* keys)
    {
        QTest::keyClicks(dialog.focusWidget(), QString::fromLatin1(keys));
    }
    static void key(QWidget& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(dialog.focusWidget(), key, modifiers);
    }

    TempProfile profile;
    QTemporaryDir workDir;
    QTemporaryDir qtSettings;
    QString previousDir;
    RecordingSoundPlayer sound;
    RecordingHelpClient help;
    ScriptedDialogRunner dialogs;
    // Declared after the sound, help and dialog objects whose addresses it receives, so it is also
    // destroyed before them.
    std::unique_ptr<Application> app;
    // Starts at a value that no test expects, so an exercise dialog that never ran cannot pass for
    // a right count.
    int lastTaskCount = -1;
    std::vector<QString> boxes;
    QString caption;
};

TEST_F(SettingsCommandsTest, TaskCountTakesEffectForTheNextRun)
{
    Application& zumo = start();
    answer(9006, [](QWidget& d) {
        keys(d, "12");
        key(d, Qt::Key_Return);
    });
    EXPECT_EQ(caption, QStringLiteral("Aufgabenanzahl"));
    EXPECT_EQ(stored("Parameter", "Aufgaben"), QStringLiteral("12"));
    // Opens the exercise dialog, whose scripted answer in start() notes the task count and
    // cancels.
    zumo.dispatch(1016);
    EXPECT_EQ(lastTaskCount, 12);

    // Cancelled: the count is read from the file all the same.
    set("Parameter", "Aufgaben", "8");
    // Three counts compete here: 12 from the first confirmation, 8 in the file and 3 typed but
    // cancelled. The run must use 8.
    answer(9006, [](QWidget& d) {
        keys(d, "3");
        key(d, Qt::Key_Escape);
    });
    zumo.dispatch(1016);
    EXPECT_EQ(lastTaskCount, 8);
}

TEST_F(SettingsCommandsTest, JokeCountReachesTheSettings)
{
    Application& zumo = start();
    answer(116, [](QWidget& d) {
        // The field already shows 20 and is not cleared, so the expected 35 also proves that
        // typing replaces the old text; appending would give 2035.
        EXPECT_EQ(d.findChild<QLineEdit*>("control9001")->text(), QStringLiteral("20"));
        keys(d, "35");
        key(d, Qt::Key_Return);
    });
    EXPECT_EQ(caption, QStringLiteral("Anzahl der Witze ändern"));
    EXPECT_EQ(stored("Parameter", "Witze"), QStringLiteral("35"));
    EXPECT_EQ(zumo.settings().jokeCount(), 35);
}

TEST_F(SettingsCommandsTest, SoundSettingIsWrittenBackWhateverTheDialogReturned)
{
    set("Parameter", "Sound", "5");
    Application& zumo = start();
    // Cancelled: the unchanged value is written back.
    ASSERT_TRUE(QFile::remove(profile.path()));
    // The file was removed after the start, so the 5 found below can only come from the write this
    // command makes.
    answer(117, [](QWidget& d) { key(d, Qt::Key_Escape); });
    EXPECT_EQ(caption, QStringLiteral("Sound"));
    EXPECT_EQ(stored("Parameter", "Sound"), QStringLiteral("5"));

    // Confirming without touching anything turns the stored 5 into 1.
    answer(117, [](QWidget& d) { key(d, Qt::Key_Return); });
    EXPECT_EQ(stored("Parameter", "Sound"), QStringLiteral("1"));

    answer(117, [](QWidget& d) {
        // Space toggles the control, which takes the setting from 1 to 0.
        QTest::keyClick(d.findChild<QWidget*>("control200"), Qt::Key_Space);
        key(d, Qt::Key_Return);
    });
    EXPECT_EQ(stored("Parameter", "Sound"), QStringLiteral("0"));
    EXPECT_EQ(zumo.settings().sound(), 0);
}

TEST_F(SettingsCommandsTest, RewardKindIsStoredThroughTheSettings)
{
    Application& zumo = start();
    answer(107, [](QWidget& d) {
        // Alt+H asks for help and must leave the dialog open, since the choice below is made in
        // the same dialog.
        key(d, Qt::Key_H, Qt::AltModifier);
        EXPECT_TRUE(d.isVisible());
        auto* none = d.findChild<QRadioButton*>("control105");
        // Besides preparing for Space, the focus decides where the Return below goes, because
        // key() sends to the focused child.
        none->setFocus();
        QTest::keyClick(none, Qt::Key_Space);
        key(d, Qt::Key_Return);
    });
    EXPECT_EQ(caption, QStringLiteral("Belohnungsart"));
    EXPECT_EQ(help.requests, QStringList { QStringLiteral("context 107") });
    EXPECT_EQ(zumo.settings().rewardKind(), 3);
    EXPECT_EQ(stored("Parameter", "Belohnungsart"), QStringLiteral("3"));
}

TEST_F(SettingsCommandsTest, TaskColourIsStoredOnOk)
{
    start();
    answer(7, [](QWidget& d) {
        ASSERT_TRUE(qobject_cast<QColorDialog*>(&d));
        for (QLineEdit* edit : d.findChildren<QLineEdit*>()) {
            // The colour field is recognised by its content, the task colour in force at the
            // start.
            if (edit->text() == QStringLiteral("#ff0000")) {
                edit->selectAll();
                QTest::keyClicks(edit, QStringLiteral("#0000ff"));
                QTest::keyClick(edit, Qt::Key_Return);
                // The Return above has accepted the dialog, so the search ends here and the
                // failure below is skipped.
                return;
            }
        }
        ADD_FAILURE() << "no field with the task colour";
    });
    // The colour is stored as three decimal parts: #0000ff becomes 0, 0 and 255.
    EXPECT_EQ(stored("Farben", "Red"), QStringLiteral("0"));
    EXPECT_EQ(stored("Farben", "Green"), QStringLiteral("0"));
    EXPECT_EQ(stored("Farben", "Blue"), QStringLiteral("255"));
}

// With a folder where the lock of zumo.ini belongs no write can be made: each
// dialog the user confirms says so once, and the program goes on with what
// was chosen until it ends.
TEST_F(SettingsCommandsTest, AConfirmedSettingTheFileCannotTakeIsToldAndKept)
{
    // Serves the background case below, which picks this picture from the list by its first
    // letter.
    QImage zoo(40, 30, QImage::Format_RGB32);
    zoo.fill(Qt::blue);
    ASSERT_TRUE(zoo.save("zoo.bmp", "BMP"));
    set("Bilder", "Anzahl", "1");
    set("Bilder", "Bild1", "zoo.bmp");
    Application& zumo = start();
    const Settings& settings = zumo.settings();
    // The lock file the writes above left is replaced by a folder.
    QFile::remove(profile.path() + ".lock");
    ASSERT_TRUE(QDir().mkpath(profile.path() + ".lock"));
    // The bytes are compared again after the last case, to show that none of the confirmed dialogs
    // changed the file.
    const QByteArray before = profile.get();
    // The cases run in this order on one application, so settings kept by one are still in force
    // for the next. `answer` operates the dialog and `kept` checks afterwards that the choice
    // holds in memory.
    const struct {
        const char* name;
        int command;
        std::function<void(QWidget&)> answer;
        std::function<bool()> kept;
    } cases[] = {
        { "task count", 9006,
            [](QWidget& d) {
                keys(d, "3");
                key(d, Qt::Key_Return);
            },
            [&] {
                // A new run shows that the kept 3 is really used, not only remembered.
                zumo.dispatch(1016);
                return lastTaskCount == 3 && settings.storedCountText(Settings::Count::Tasks) == "3";
            } },
        { "joke count", 116,
            [](QWidget& d) {
                keys(d, "35");
                key(d, Qt::Key_Return);
            },
            [&] { return settings.jokeCount() == 35; } },
        { "sound", 117,
            [](QWidget& d) {
                QTest::keyClick(d.findChild<QWidget*>("control200"), Qt::Key_Space);
                key(d, Qt::Key_Return);
            },
            [&] { return settings.sound() == 0; } },
        { "reward kind", 107,
            [](QWidget& d) {
                auto* none = d.findChild<QRadioButton*>("control105");
                none->setFocus();
                QTest::keyClick(none, Qt::Key_Space);
                key(d, Qt::Key_Return);
            },
            [&] { return settings.rewardKind() == 3; } },
        { "fonts", 6,
            [](QWidget& d) {
                auto* list = d.findChild<QListWidget*>("control101");
                const QList<QListWidgetItem*> serif = list->findItems("DejaVu Serif", Qt::MatchExactly);
                // Needs the font to be installed. A failure leaves only the lambda; answer() then
                // reports and closes the open dialog.
                ASSERT_EQ(serif.size(), 1);
                list->setCurrentItem(serif.front());
                QTest::mouseClick(d.findChild<QWidget*>("control106"), Qt::LeftButton);
                QTest::mouseClick(d.findChild<QWidget*>("control1"), Qt::LeftButton);
            },
            [&] { return settings.fontFace(Settings::Face::Exercise) == "DejaVu Serif"; } },
        { "task colour", 7,
            [](QWidget& d) {
                for (QLineEdit* edit : d.findChildren<QLineEdit*>()) {
                    // If no field matches, the dialog stays open and answer() reports the failure.
                    if (edit->text() == QStringLiteral("#ff0000")) {
                        edit->selectAll();
                        QTest::keyClicks(edit, QStringLiteral("#0000ff"));
                        QTest::keyClick(edit, Qt::Key_Return);
                    }
                }
            },
            [&] {
                return settings.taskColour() == RgbColour { 0, 0, 255 };
            } },
        { "praise texts", 108,
            [](QWidget& d) {
                QTest::keyClicks(d.findChild<QWidget*>("control103"), "Super!");
                QTest::mouseClick(d.findChild<QWidget*>("control1"), Qt::LeftButton);
            },
            [&] { return settings.praiseTexts() == QStringList { "Super!" }; } },
        { "background", 113,
            [](QWidget& d) {
                keys(d, "z");
                key(d, Qt::Key_Return);
            },
            [&] { return settings.backgroundName() == "zoo.bmp"; } },
        { "typed joke", 2,
            [](QWidget& d) {
                // Depends on the joke count case above: that one left 35 jokes, so the new joke
                // becomes number 36 and goes into witz36.dat.
                keys(d, "W");
                key(d, Qt::Key_S, Qt::AltModifier);
            },
            [&] { return settings.jokeCount() == 36 && QFile::exists("witz36.dat"); } },
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the comparison below demands exactly one message per confirmed
        // dialog.
        boxes.clear();
        answer(c.command, c.answer);
        EXPECT_EQ(
            boxes, std::vector<QString> { QStringLiteral("Die Einstellung kann nicht gespeichert werden.") })
            << c.name;
        EXPECT_TRUE(c.kept()) << c.name;
    }
    EXPECT_EQ(profile.get(), before);
}

// Where nothing was confirmed, a write that fails stays silent.
TEST_F(SettingsCommandsTest, ACancelledSoundDialogStaysSilentOnAFileThatCannotBeWritten)
{
    Application& zumo = start();
    // No set() has run here that could have left a lock file, so nothing is removed first.
    ASSERT_TRUE(QDir().mkpath(profile.path() + ".lock"));
    answer(117, [](QWidget& d) { key(d, Qt::Key_Escape); });
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(zumo.settings().sound(), 1);
}

// Adds pictures to the fixture: a blue one to choose, a damaged one, and the yellow schueler.bmp,
// which is the picture on screen before any choice.
class BackgroundCommandTest : public SettingsCommandsTest {
protected:
    void SetUp() override
    {
        // Must come first, because the pictures below are saved under relative names and belong in
        // the temporary folder.
        SettingsCommandsTest::SetUp();
        QImage zoo(40, 30, QImage::Format_RGB32);
        zoo.fill(QColor(0, 128, 255));
        ASSERT_TRUE(zoo.save("zoo.bmp", "BMP"));
        QImage school(20, 10, QImage::Format_RGB32);
        school.fill(Qt::yellow);
        ASSERT_TRUE(school.save("schueler.bmp", "BMP"));
        // A picture whose pixel data is cut short.
        QByteArray damaged;
        {
            QFile in("zoo.bmp");
            ASSERT_TRUE(in.open(QIODevice::ReadOnly));
            // A 40 by 30 picture needs 3600 bytes even at three bytes a pixel, so 200 bytes keep
            // the header and only a small part of the pixels.
            damaged = in.readAll().left(200);
        }
        QFile out("kaputt.bmp");
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(damaged) == damaged.size());
        // Flushes the buffered bytes to disk before the application can read the file.
        out.close();
        set("Bilder", "Anzahl", "3");
        set("Bilder", "Bild1", "zoo.bmp");
        set("Bilder", "Bild2", "kaputt.bmp");
    }
    // Usable only after start(), since it goes through `app`.
    PictureView& view() { return *app->backgroundView(); }
    // Renders the view and drops the alpha byte, so the blue picture's 0xFF0080FF compares as
    // 0x0080FF.
    QRgb shownAtTopLeft() { return view().grab().toImage().pixel(0, 0) & 0xFFFFFF; }
};

TEST_F(BackgroundCommandTest, ChosenPictureIsShownAtOnceAndKept)
{
    Application& zumo = start();
    // Fixes the starting point, so the blue pixel below proves a change.
    EXPECT_EQ(shownAtTopLeft(), 0xFFFF00u);
    answer(113, [](QWidget& d) {
        keys(d, "z");
        key(d, Qt::Key_Return);
    });
    EXPECT_EQ(caption, QStringLiteral("Wähle Hintergrundbild"));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(view().pictureSize(), QSize(40, 30));
    EXPECT_EQ(shownAtTopLeft(), 0x0080FFu);
    EXPECT_EQ(zumo.settings().backgroundName(), QStringLiteral("zoo.bmp"));
    EXPECT_EQ(stored("Parameter", "Hintergrund"), QStringLiteral("zoo.bmp"));
}

// The old picture stays on screen, and the chosen name is the setting all
// the same: the next start shows the message again.
TEST_F(BackgroundCommandTest, UnreadableChoiceIsReportedKeepsThePictureAndIsStored)
{
    Application& zumo = start();
    // `choose` only moves the selection; the loop adds the confirming Return. Home selects the
    // first entry, the empty line, whose stored name is an empty text.
    const struct {
        const char* name;
        std::function<void(QWidget&)> choose;
        const char* stored;
    } cases[] = {
        { "DamagedFile", [](QWidget& d) { keys(d, "k"); }, "kaputt.bmp" },
        { "EmptyLine", [](QWidget& d) { key(d, Qt::Key_Home); }, "" },
    };
    for (const auto& c : cases) {
        boxes.clear();
        answer(113, [&](QWidget& d) {
            c.choose(d);
            key(d, Qt::Key_Return);
        });
        EXPECT_EQ(boxes, std::vector<QString> { QStringLiteral("Kann Bitmap-Datei nicht öffnen") }) << c.name;
        EXPECT_EQ(shownAtTopLeft(), 0xFFFF00u) << c.name;
        // In the second case the setting already names kaputt.bmp, yet the view must still hold
        // the last picture that could be loaded.
        EXPECT_EQ(view().pictureFile(), QStringLiteral("schueler.bmp")) << c.name;
        EXPECT_EQ(zumo.settings().backgroundName(), QString::fromLatin1(c.stored)) << c.name;
        EXPECT_EQ(stored("Parameter", "Hintergrund"), QString::fromLatin1(c.stored)) << c.name;
    }
}

TEST_F(BackgroundCommandTest, CancelAndHelpChangeNothing)
{
    start();
    // Taken after the start, so anything written while starting does not count as a change.
    const QByteArray before = profile.get();
    answer(113, [](QWidget& d) {
        // Moves the selection first, so that Escape has a choice to discard.
        keys(d, "z");
        key(d, Qt::Key_H, Qt::AltModifier);
        EXPECT_TRUE(d.isVisible());
        key(d, Qt::Key_Escape);
    });
    EXPECT_EQ(help.requests, QStringList { QStringLiteral("context 113") });
    EXPECT_EQ(shownAtTopLeft(), 0xFFFF00u);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(profile.get(), before);
}
}
