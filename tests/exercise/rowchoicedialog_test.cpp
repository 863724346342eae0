// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/rowchoicedialog.h"
#include "modalrun.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {
struct Input {
    const char* name;
    std::function<void(RowChoiceDialog&, QLineEdit&)> act;
    int row; // the caller's row afterwards (preset 11)
    int result; // the caller's result afterwards (preset 1)
    QString text; // the edit's text at the end
};
void PrintTo(const Input& i, std::ostream* os)
{
    *os << i.name;
}

class RowChoiceDialogInput : public ::testing::TestWithParam<Input> { };

TEST_P(RowChoiceDialogInput, SetsRowAndResult)
{
    const Input& c = GetParam();
    int row = 11;
    int result = 1;
    RowChoiceDialog dialog(nullptr, row, result);
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("control9000"));
    ASSERT_NE(edit, nullptr);
    QString text;
    runModal(dialog, [&] {
        c.act(dialog, *edit);
        text = edit->text();
    });
    EXPECT_EQ(row, c.row);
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
                type(e, "a-4x.+2");
                enter(e);
            },
            42, 1, "42" },
        Input { "Escape",
            [](RowChoiceDialog&, QLineEdit& e) {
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
    int row = 37;
    int result = 1;
    RowChoiceDialog dialog(nullptr, row, result);
    runModal(dialog, [&] {
        auto* edit = dialog.control<QLineEdit>(9000);
        EXPECT_EQ(dialog.focusWidget(), edit);
        EXPECT_EQ(edit->text(), QStringLiteral("37"));
        EXPECT_EQ(edit->selectedText(), QStringLiteral("37"));
    });
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Eingabe der Reihe"));
}
}
