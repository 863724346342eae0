// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogending.h"
#include "modalrun.h"
#include "settings/countdialog.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {
const QString Section = QStringLiteral("Parameter");

struct Case {
    const char* name;
    Settings::Count count;
    std::optional<const char*> stored; // the value in the file before
    std::function<void(QLineEdit&)> type;
    Ending ending;
    QString shown; // the edit's text when the dialog opens
    QString typed; // the edit's text before the dialog ends
    std::optional<QString> written; // the value in the file afterwards; nullopt: file untouched
};
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

void keys(QLineEdit& edit, const char* keys)
{
    QTest::keyClicks(&edit, QString::fromLatin1(keys));
}
const auto Nothing = [](QLineEdit&) {};

using CountDialogTest = ProfileDialogTest<Case>;

TEST_P(CountDialogTest, ShowsTypesAndWrites)
{
    const Case& c = GetParam();
    const QString key
        = c.count == Settings::Count::Jokes ? QStringLiteral("Witze") : QStringLiteral("Aufgaben");
    // The other count is in the file too, so a test sees that it stays.
    ASSERT_TRUE(IniFile::writeText(
        Section, c.count == Settings::Count::Jokes ? "Aufgaben" : "Witze", "9", "zumo.ini"));
    if (c.stored) {
        ASSERT_TRUE(IniFile::writeText(Section, key, QString::fromLatin1(*c.stored), "zumo.ini"));
    }
    const QByteArray before = profile.get();

    Settings settings;
    CountDialog dialog(nullptr, settings, c.count);
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("control9001"));
    ASSERT_TRUE(edit);
    QString shown, selected, typed;
    bool focused = false;
    runModal(dialog, [&] {
        shown = edit->text();
        selected = edit->selectedText();
        focused = dialog.focusWidget() == edit;
        c.type(*edit);
        typed = edit->text();
        endDialog(dialog, edit, c.ending);
        EXPECT_FALSE(dialog.isVisible());
    });

    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(selected, c.shown) << "typing replaces the old value";
    EXPECT_TRUE(focused);
    EXPECT_EQ(typed, c.typed);
    if (c.written) {
        EXPECT_EQ(IniFile::readText(Section, key, "<none>", 80, "zumo.ini"), *c.written);
        EXPECT_EQ(IniFile::readInt(
                      Section, c.count == Settings::Count::Jokes ? "Aufgaben" : "Witze", 0, "zumo.ini"),
            9);
    } else {
        EXPECT_EQ(profile.get(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, CountDialogTest,
    testing::Values(
        Case { "TaskCountDefaultsToFive", Settings::Count::Tasks, {}, Nothing, Ending::Enter, "5", "5", "5" },
        Case { "JokeCountDefaultsToTwenty", Settings::Count::Jokes, {}, Nothing, Ending::OkButton, "20", "20",
            "20" },
        Case { "TypedValueReplacesTheOld", Settings::Count::Tasks, "5", [](QLineEdit& e) { keys(e, "12"); },
            Ending::Enter, "5", "12", "12" },
        Case { "JokeCountWrittenUnderWitze", Settings::Count::Jokes, "20",
            [](QLineEdit& e) { keys(e, "35"); }, Ending::OkButton, "20", "35", "35" },
        Case { "LeadingZerosDisappear", Settings::Count::Tasks, {}, [](QLineEdit& e) { keys(e, "007"); },
            Ending::Enter, "5", "007", "7" },
        Case { "EmptyFieldWritesZero", Settings::Count::Tasks, "8",
            [](QLineEdit& e) { QTest::keyClick(&e, Qt::Key_Delete); }, Ending::Enter, "8", "", "0" },
        Case { "FourthDigitRefused", Settings::Count::Tasks, {}, [](QLineEdit& e) { keys(e, "1234"); },
            Ending::Enter, "5", "123", "123" },
        Case { "LettersAndSignsRefused", Settings::Count::Tasks, {},
            [](QLineEdit& e) { keys(e, "a-4 x.+2"); }, Ending::Enter, "5", "42", "42" },
        Case { "LongValueFromTheFileShownInFullAndCut", Settings::Count::Tasks, "1234", Nothing,
            Ending::Enter, "1234", "1234", "123" },
        Case { "LongValueCannotGrowAgainOnceShortened", Settings::Count::Tasks, "1234",
            [](QLineEdit& e) {
                QTest::keyClick(&e, Qt::Key_End);
                QTest::keyClick(&e, Qt::Key_Backspace);
                keys(e, "9");
            },
            Ending::Enter, "1234", "123", "123" },
        Case { "DigitsCanBeAddedToAnOddValue", Settings::Count::Tasks, "x",
            [](QLineEdit& e) {
                QTest::keyClick(&e, Qt::Key_Home);
                keys(e, "4z");
            },
            Ending::Enter, "x", "4x", "4" },
        Case { "OddValueFromTheFileGivesItsLeadingDigits", Settings::Count::Tasks, "12abc", Nothing,
            Ending::Enter, "12ab", "12ab", "12" },
        Case { "NoLeadingDigitsGiveZero", Settings::Count::Jokes, "abc", Nothing, Ending::OkButton, "abc",
            "abc", "0" },
        Case {
            "NegativeValueGivesZero", Settings::Count::Tasks, "-5", Nothing, Ending::Enter, "-5", "-5", "0" },
        Case { "EscapeWritesNothing", Settings::Count::Tasks, "5", [](QLineEdit& e) { keys(e, "12"); },
            Ending::Escape, "5", "12", {} },
        Case { "AbbruchWritesNothing", Settings::Count::Jokes, {}, [](QLineEdit& e) { keys(e, "35"); },
            Ending::CancelButton, "20", "35", {} },
        Case { "CloseBoxWritesNothing", Settings::Count::Tasks, "7", [](QLineEdit& e) { keys(e, "1"); },
            Ending::CloseBox, "7", "1", {} }),
    [](const auto& info) { return std::string(info.param.name); });
}
