// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/screen.h"
#include "settings/choosetaskcolour.h"
#include "settings/settings.h"
#include "tempprofile.h"

#include <QApplication>
#include <QColorDialog>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// What the colour dialog showed when it opened.
struct Opened {
    QColor current;
    QList<QColor> custom;
    bool native = true;
};

class ChooseTaskColourTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(profile.isValid() && qtSettings.isValid());
        // Qt keeps the custom colours of its dialog in its own settings file
        // too; it goes to a temporary place here.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, qtSettings.path());
    }

    // Opens the colour dialog, lets `act` work on it from inside its modal
    // loop, and returns what ChooseTaskColour answered.
    bool choose(const std::function<void(QColorDialog&)>& act)
    {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no colour dialog";
                return;
            }
            opened.current = dialog->currentColor();
            opened.custom.clear();
            for (int i = 0; i < QColorDialog::customCount(); ++i)
                opened.custom.append(QColorDialog::customColor(i));
            opened.native = !dialog->testOption(QColorDialog::DontUseNativeDialog);
            dialog->activateWindow();
            act(*dialog);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the colour dialog is still open";
                dialog->reject();
            }
        });
        Settings settings;
        return chooseTaskColour(nullptr, settings);
    }

    // The dialog's field for the colour as #rrggbb text.
    static QLineEdit* htmlField(QColorDialog& dialog)
    {
        for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
            if (edit->text().startsWith(u'#'))
                return edit;
        }
        return nullptr;
    }
    static void typeColour(QColorDialog& dialog, const char* html)
    {
        QLineEdit* field = htmlField(dialog);
        ASSERT_TRUE(field);
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(html));
        QTest::keyClick(field, Qt::Key_Return);
    }

    TempProfile profile;
    QTemporaryDir qtSettings;
    Opened opened;
};

TEST_F(ChooseTaskColourTest, OpensOnRedWithWhiteCustomColoursAndCancelWritesNothing)
{
    EXPECT_FALSE(choose([](QColorDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }));
    EXPECT_EQ(opened.current, QColor(255, 0, 0));
    ASSERT_EQ(opened.custom.size(), 16);
    for (const QColor& custom : opened.custom)
        EXPECT_EQ(custom, QColor(Qt::white));
    EXPECT_FALSE(opened.native);
    EXPECT_EQ(profile.get(), "<no file>");
}

TEST_F(ChooseTaskColourTest, OpensOnTheStoredColours)
{
    ASSERT_TRUE(profile.put("[Farben]\nRed=300\nGreen=0\nBlue=7\nRed4=1\nGreen4=2\nBlue4=259\n"));
    const QByteArray before = profile.get();
    EXPECT_FALSE(choose([](QColorDialog& d) {
        typeColour(d, "#123456"); // typed, then cancelled all the same
        d.reject();
    }));
    EXPECT_EQ(opened.current, QColor(44, 0, 7));
    EXPECT_EQ(opened.custom.value(4), QColor(1, 2, 3));
    EXPECT_EQ(opened.custom.value(5), QColor(Qt::white));
    EXPECT_EQ(profile.get(), before);
}

TEST_F(ChooseTaskColourTest, OkStoresTheChosenColour)
{
    EXPECT_TRUE(choose([](QColorDialog& d) { typeColour(d, "#0000ff"); }));
    EXPECT_EQ(Settings().taskColour(), (RgbColour { 0, 0, 255 }));
    EXPECT_EQ(IniFile::readText("Farben", "Blue", "", 80, "zumo.ini"), QStringLiteral("255"));
    // Custom colours the user left alone are not written.
    EXPECT_EQ(IniFile::readText("Farben", "Red0", "<none>", 80, "zumo.ini"), QStringLiteral("<none>"));
}

TEST_F(ChooseTaskColourTest, CustomColoursDefinedInTheDialogAreKeptOnOk)
{
    ASSERT_TRUE(profile.put("[Farben]\nRed2=10\nGreen2=20\nBlue2=30\n"));
    EXPECT_TRUE(choose([](QColorDialog& d) {
        QColorDialog::setCustomColor(3, QColor(0, 128, 0));
        d.accept();
    }));
    const Settings::CustomColours custom = Settings().customColours();
    EXPECT_EQ(custom[2], (RgbColour { 10, 20, 30 }));
    EXPECT_EQ(custom[3], (RgbColour { 0, 128, 0 }));
    EXPECT_EQ(IniFile::readText("Farben", "Red4", "<none>", 80, "zumo.ini"), QStringLiteral("<none>"));

    // A cancelled dialog keeps none of its new custom colours, and the next
    // one opens with those of the file.
    EXPECT_FALSE(choose([](QColorDialog& d) {
        QColorDialog::setCustomColor(5, QColor(1, 1, 1));
        d.reject();
    }));
    EXPECT_EQ(IniFile::readText("Farben", "Red5", "<none>", 80, "zumo.ini"), QStringLiteral("<none>"));
    EXPECT_FALSE(choose([](QColorDialog& d) { d.reject(); }));
    EXPECT_EQ(opened.custom.value(3), QColor(0, 128, 0));
    EXPECT_EQ(opened.custom.value(5), QColor(Qt::white));
}
}
