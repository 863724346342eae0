// SPDX-License-Identifier: GPL-3.0-or-later
// The settings commands of the menu, each through its real dialog, answered
// with keys as a user would.
#include "app/mainwindow.h"
#include "app/application.h"

#include "platform/messagebox.h"
#include "platform/inifile.h"
#include "platform/screen.h"
#include "recordingsoundplayer.h"
#include "ui/pictureview.h"
#include "tempprofile.h"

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
class SettingsApp : public Application {
public:
    using Application::Application;

    int lastTaskCount = -1;
    std::vector<int> helpAsked;

protected:
    void RunExercise(const QString&, int, int) override { lastTaskCount = GetTaskCount(); }
    void DialogHelp(int context) override { helpAsked.push_back(context); }
};

class SettingsCommandsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(profile.IsValid() && workDir.isValid() && qtSettings.isValid());
        previousDir = QDir::currentPath();
        QDir::setCurrent(workDir.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, qtSettings.path());
        SetScreenSizeForTesting(QSize(1024, 768));
        SetMessageBoxHandlerForTesting([this](const MessageRequest& request) {
            boxes.push_back(request.text);
            return MessageAnswer::Ok;
        });
    }
    void TearDown() override
    {
        app.reset();
        SetMessageBoxHandlerForTesting({});
        SetScreenSizeForTesting(std::nullopt);
        QDir::setCurrent(previousDir);
    }
    SettingsApp& Start()
    {
        app = std::make_unique<SettingsApp>(sound);
        app->InitInstance();
        EXPECT_TRUE(QTest::qWaitFor([this] { return app->HasFinishedStartUp(); }));
        boxes.clear();
        return *app;
    }
    void Set(const QString& section, const QString& key, const QString& value)
    {
        ASSERT_TRUE(IniFile::WriteText(section, key, value, "zumo.ini"));
    }
    QString Stored(const QString& section, const QString& key)
    {
        return IniFile::ReadText(section, key, "<none>", 80, "zumo.ini");
    }
    // Runs the command; `answer` acts on its modal dialog, which must be a
    // child of the main window and must be closed afterwards.
    void Answer(int command, const std::function<void(QWidget&)>& answer)
    {
        bool answered = false;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) {
                ADD_FAILURE() << "command " << command << " opened no dialog";
                return;
            }
            answered = true;
            EXPECT_EQ(dialog->parentWidget(), app->GetMainWindow());
            caption = dialog->windowTitle();
            dialog->activateWindow();
            answer(*dialog);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog of command " << command << " is still open";
                dialog->close();
            }
        });
        app->Dispatch(command);
        EXPECT_TRUE(answered);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    static void Keys(QWidget& dialog, const char* keys)
    {
        QTest::keyClicks(dialog.focusWidget(), QString::fromLatin1(keys));
    }
    static void Key(QWidget& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(dialog.focusWidget(), key, modifiers);
    }

    TempProfile profile;
    QTemporaryDir workDir;
    QTemporaryDir qtSettings;
    QString previousDir;
    RecordingSoundPlayer sound;
    std::unique_ptr<SettingsApp> app;
    std::vector<QString> boxes;
    QString caption;
};

TEST_F(SettingsCommandsTest, TaskCountTakesEffectForTheNextRun)
{
    SettingsApp& zumo = Start();
    Answer(9006, [](QWidget& d) {
        Keys(d, "12");
        Key(d, Qt::Key_Return);
    });
    EXPECT_EQ(caption, QStringLiteral("Aufgabenanzahl"));
    EXPECT_EQ(Stored("Parameter", "Aufgaben"), QStringLiteral("12"));
    zumo.Dispatch(1016);
    EXPECT_EQ(zumo.lastTaskCount, 12);

    // Cancelled: the count is read from the file all the same.
    Set("Parameter", "Aufgaben", "8");
    Answer(9006, [](QWidget& d) {
        Keys(d, "3");
        Key(d, Qt::Key_Escape);
    });
    zumo.Dispatch(1016);
    EXPECT_EQ(zumo.lastTaskCount, 8);
}

TEST_F(SettingsCommandsTest, JokeCountReachesTheSettings)
{
    SettingsApp& zumo = Start();
    Answer(116, [](QWidget& d) {
        EXPECT_EQ(d.findChild<QLineEdit*>("control9001")->text(), QStringLiteral("20"));
        Keys(d, "35");
        Key(d, Qt::Key_Return);
    });
    EXPECT_EQ(caption, QStringLiteral("Anzahl der Witze ändern"));
    EXPECT_EQ(Stored("Parameter", "Witze"), QStringLiteral("35"));
    EXPECT_EQ(zumo.GetSettings().GetJokeCount(), 35);
}

TEST_F(SettingsCommandsTest, SoundSettingIsWrittenBackWhateverTheDialogReturned)
{
    Set("Parameter", "Sound", "5");
    SettingsApp& zumo = Start();
    // Cancelled: the unchanged value is written back.
    ASSERT_TRUE(QFile::remove(profile.Path()));
    Answer(117, [](QWidget& d) { Key(d, Qt::Key_Escape); });
    EXPECT_EQ(caption, QStringLiteral("Sound"));
    EXPECT_EQ(Stored("Parameter", "Sound"), QStringLiteral("5"));

    Answer(117, [](QWidget& d) { Key(d, Qt::Key_Return); });
    EXPECT_EQ(Stored("Parameter", "Sound"), QStringLiteral("1"));

    Answer(117, [](QWidget& d) {
        QTest::keyClick(d.findChild<QWidget*>("control200"), Qt::Key_Space);
        Key(d, Qt::Key_Return);
    });
    EXPECT_EQ(Stored("Parameter", "Sound"), QStringLiteral("0"));
    EXPECT_EQ(zumo.GetSettings().GetSound(), 0);
}

TEST_F(SettingsCommandsTest, RewardKindIsStoredThroughTheSettings)
{
    SettingsApp& zumo = Start();
    Answer(107, [](QWidget& d) {
        Key(d, Qt::Key_H, Qt::AltModifier);
        EXPECT_TRUE(d.isVisible());
        auto* none = d.findChild<QRadioButton*>("control105");
        none->setFocus();
        QTest::keyClick(none, Qt::Key_Space);
        Key(d, Qt::Key_Return);
    });
    EXPECT_EQ(caption, QStringLiteral("Belohnungsart"));
    EXPECT_EQ(zumo.helpAsked, std::vector<int> { 107 });
    EXPECT_EQ(zumo.GetSettings().GetRewardKind(), 3);
    EXPECT_EQ(Stored("Parameter", "Belohnungsart"), QStringLiteral("3"));
}

TEST_F(SettingsCommandsTest, TaskColourIsStoredOnOk)
{
    Start();
    Answer(7, [](QWidget& d) {
        ASSERT_TRUE(qobject_cast<QColorDialog*>(&d));
        for (QLineEdit* edit : d.findChildren<QLineEdit*>()) {
            if (edit->text() == QStringLiteral("#ff0000")) {
                edit->selectAll();
                QTest::keyClicks(edit, QStringLiteral("#0000ff"));
                QTest::keyClick(edit, Qt::Key_Return);
                return;
            }
        }
        ADD_FAILURE() << "no field with the task colour";
    });
    EXPECT_EQ(Stored("Farben", "Red"), QStringLiteral("0"));
    EXPECT_EQ(Stored("Farben", "Green"), QStringLiteral("0"));
    EXPECT_EQ(Stored("Farben", "Blue"), QStringLiteral("255"));
}

class BackgroundCommandTest : public SettingsCommandsTest {
protected:
    void SetUp() override
    {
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
            damaged = in.readAll().left(200);
        }
        QFile out("kaputt.bmp");
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(damaged) == damaged.size());
        out.close();
        Set("Bilder", "Anzahl", "3");
        Set("Bilder", "Bild1", "zoo.bmp");
        Set("Bilder", "Bild2", "kaputt.bmp");
    }
    PictureView& View() { return *app->GetBackgroundView(); }
    QRgb ShownAtTopLeft() { return View().grab().toImage().pixel(0, 0) & 0xFFFFFF; }
};

TEST_F(BackgroundCommandTest, ChosenPictureIsShownAtOnceAndKept)
{
    SettingsApp& zumo = Start();
    EXPECT_EQ(ShownAtTopLeft(), 0xFFFF00u);
    Answer(113, [](QWidget& d) {
        Keys(d, "z");
        Key(d, Qt::Key_Return);
    });
    EXPECT_EQ(caption, QStringLiteral("Wähle Hintergrundbild"));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(View().GetPictureSize(), QSize(40, 30));
    EXPECT_EQ(ShownAtTopLeft(), 0x0080FFu);
    EXPECT_EQ(zumo.GetSettings().GetBackgroundName(), QStringLiteral("zoo.bmp"));
    EXPECT_EQ(Stored("Parameter", "Hintergrund"), QStringLiteral("zoo.bmp"));
}

TEST_F(BackgroundCommandTest, UnreadableChoiceIsReportedAndChangesNothing)
{
    SettingsApp& zumo = Start();
    const QByteArray before = profile.Get();
    const struct {
        const char* name;
        std::function<void(QWidget&)> choose;
    } cases[] = {
        { "DamagedFile", [](QWidget& d) { Keys(d, "k"); } },
        { "EmptyLine", [](QWidget& d) { Key(d, Qt::Key_Home); } },
    };
    for (const auto& c : cases) {
        boxes.clear();
        Answer(113, [&](QWidget& d) {
            c.choose(d);
            Key(d, Qt::Key_Return);
        });
        EXPECT_EQ(boxes, std::vector<QString> { QStringLiteral("Kann Bitmap-Datei nicht öffnen") }) << c.name;
        EXPECT_EQ(ShownAtTopLeft(), 0xFFFF00u) << c.name;
        EXPECT_EQ(View().GetPictureFile(), QStringLiteral("schueler.bmp")) << c.name;
        EXPECT_EQ(zumo.GetSettings().GetBackgroundName(), QStringLiteral("schueler.bmp")) << c.name;
        EXPECT_EQ(profile.Get(), before) << c.name;
    }
}

TEST_F(BackgroundCommandTest, CancelAndHelpChangeNothing)
{
    SettingsApp& zumo = Start();
    const QByteArray before = profile.Get();
    Answer(113, [](QWidget& d) {
        Keys(d, "z");
        Key(d, Qt::Key_H, Qt::AltModifier);
        EXPECT_TRUE(d.isVisible());
        Key(d, Qt::Key_Escape);
    });
    EXPECT_EQ(zumo.helpAsked, std::vector<int> { 113 });
    EXPECT_EQ(ShownAtTopLeft(), 0xFFFF00u);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(profile.Get(), before);
}
}
