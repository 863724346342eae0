// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/rowchoicedialog.h"
#include "modalrun.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Opens the row dialog on a given row, drives it with real key and mouse events, and checks the
// row, the result and the text it leaves. Each table entry supplies an action that runModal runs
// on the dialog; the parameterized test compares the outcome with the entry's expected values.
// Result 1 goes with taking over the typed row, result 2 with keeping the caller's row 11.
struct Input {
    const char* name;
    std::function<void(RowChoiceDialog&, QLineEdit&)> act;
    int row; // the dialog's row afterwards (given 11)
    int result; // what the dialog ended with
    QString text; // the edit's text at the end
};
// GoogleTest finds this overload through the argument's namespace and prints the name in failure
// messages instead of the raw bytes.
void PrintTo(const Input& i, std::ostream* os)
{
    *os << i.name;
}

class RowChoiceDialogInput : public ::testing::TestWithParam<Input> { };

TEST_P(RowChoiceDialogInput, SetsRowAndResult)
{
    const Input& c = GetParam();
    RowChoiceDialog dialog(nullptr, 11);
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("control9000"));
    ASSERT_NE(edit, nullptr);
    QString text;
    const int result = runModal(dialog, [&] {
        c.act(dialog, *edit);
        // Read right after the action, inside the callback, so that it is the text the action left
        // behind.
        text = edit->text();
    });
    EXPECT_EQ(dialog.row(), c.row);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(text, c.text);
}

void type(QLineEdit& edit, const char* keys)
{
    QTest::keyClicks(&edit, QString::fromLatin1(keys));
}
void enter(QLineEdit& edit)
{
    QTest::keyClick(&edit, Qt::Key_Return);
}

INSTANTIATE_TEST_SUITE_P(Ways, RowChoiceDialogInput,
    ::testing::Values(Input { "EnterAtOnce", [](RowChoiceDialog&, QLineEdit& e) { enter(e); }, 11, 1, "11" },
        Input { "TypingReplacesTheRow",
            [](RowChoiceDialog&, QLineEdit& e) {
                // Nothing is cleared first: the 11 starts out selected, so the first key replaces
                // it and the row becomes 25, not 1125.
                type(e, "25");
                enter(e);
            },
            25, 1, "25" },
        Input { "OkButton",
            [](RowChoiceDialog& d, QLineEdit& e) {
                type(e, "7");
                QTest::mouseClick(d.control(1), Qt::LeftButton);
            },
            7, 1, "7" },
        Input { "EmptyGivesZero",
            [](RowChoiceDialog&, QLineEdit& e) {
                // One Delete removes the whole selected 11. The empty text is accepted as row 0.
                QTest::keyClick(&e, Qt::Key_Delete);
                enter(e);
            },
            0, 1, "" },
        Input { "ThirdDigitRefused",
            [](RowChoiceDialog&, QLineEdit& e) {
                type(e, "123");
                enter(e);
            },
            12, 1, "12" },
        Input { "LettersAndSignsRefused",
            [](RowChoiceDialog&, QLineEdit& e) {
                // Only 4 and 2 get through, and the refused characters between them do not end the
                // input, which gives 42.
                type(e, "a-4x.+2");
                enter(e);
            },
            42, 1, "42" },
        Input { "Escape",
            [](RowChoiceDialog&, QLineEdit& e) {
                // The edit keeps the typed 5, but row() still gives 11 because the dialog was
                // cancelled.
                type(e, "5");
                QTest::keyClick(&e, Qt::Key_Escape);
            },
            11, 2, "5" },
        Input { "AbbruchButton",
            [](RowChoiceDialog& d, QLineEdit&) { QTest::mouseClick(d.control(2), Qt::LeftButton); }, 11, 2,
            "11" },
        Input { "CloseBox", [](RowChoiceDialog& d, QLineEdit&) { d.close(); }, 11, 2, "11" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RowChoiceDialogTest, ShowsTheCallersRowSelectedInTheFocusedEdit)
{
    RowChoiceDialog dialog(nullptr, 37);
    runModal(dialog, [&] {
        auto* edit = dialog.control<QLineEdit>(9000);
        EXPECT_EQ(dialog.focusWidget(), edit);
        EXPECT_EQ(edit->text(), QStringLiteral("37"));
        EXPECT_EQ(edit->selectedText(), QStringLiteral("37"));
    });
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Eingabe der Reihe"));
}
}
