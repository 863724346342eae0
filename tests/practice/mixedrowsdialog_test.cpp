// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/mixedrowsdialog.h"

#include "rewardfixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
// Reaches the dialog's controls by their ids, so the tests can set and read boxes without knowing
// the layout. Id 1 is the OK button, the same number that command() takes and exec() returns on
// Enter.
class MixedRowsDialogTest : public RewardFixture {
protected:
    static QCheckBox* box(MixedRowsDialog& dialog, int id) { return dialog.control<QCheckBox>(id); }
    static QAbstractButton* ok(MixedRowsDialog& dialog) { return dialog.control<QAbstractButton>(1); }
};

TEST_F(MixedRowsDialogTest, StartsWithTheChoiceAndShowsEveryRowAndBothOperations)
{
    MixedChoice choice { { 3, 20 }, false, true };
    MixedRowsDialog dialog(nullptr, choice);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Gemischte Reihen"));
    for (int row = 1; row <= 20; ++row) {
        // The row boxes have consecutive ids: row 1 sits at FirstRowControl and row 20 at
        // FirstRowControl + 19.
        QCheckBox* check = box(dialog, MixedRowsDialog::FirstRowControl + row - 1);
        ASSERT_NE(check, nullptr) << row;
        EXPECT_EQ(check->text(), QString::number(row));
        EXPECT_EQ(check->isChecked(), row == 3 || row == 20) << row;
    }
    EXPECT_EQ(box(dialog, MixedRowsDialog::MultiplyControl)->text(), QStringLiteral("&Malnehmen"));
    EXPECT_FALSE(box(dialog, MixedRowsDialog::MultiplyControl)->isChecked());
    EXPECT_TRUE(box(dialog, MixedRowsDialog::DivideControl)->isChecked());
    EXPECT_TRUE(ok(dialog)->isEnabled());
    EXPECT_EQ(dialog.checkedChoice(), choice);
}

// OK is disabled while no row or no operation is chosen, and Enter then
// leaves the dialog open and the choice as it was.
TEST_F(MixedRowsDialogTest, NothingChosenKeepsOkDisabled)
{
    MixedChoice choice { { 7 }, true, false };
    MixedRowsDialog dialog(nullptr, choice);
    dialog.show();
    box(dialog, MixedRowsDialog::MultiplyControl)->setChecked(false);
    EXPECT_FALSE(ok(dialog)->isEnabled());
    box(dialog, MixedRowsDialog::DivideControl)->setChecked(true);
    EXPECT_TRUE(ok(dialog)->isEnabled());
    // Offset 6 is row 7, the only row chosen. Division is on by now, so the missing row alone
    // disables OK.
    box(dialog, MixedRowsDialog::FirstRowControl + 6)->setChecked(false);
    EXPECT_FALSE(ok(dialog)->isEnabled());
    // Sends the id of OK straight to the dialog, past the disabled button, so the command itself
    // has to refuse an incomplete choice.
    dialog.command(1);
    EXPECT_TRUE(dialog.isVisible());
    // The boxes were changed above, but the caller's choice must not follow them until the dialog
    // is confirmed.
    EXPECT_EQ(choice, (MixedChoice { { 7 }, true, false }));
}

// With the keyboard alone: the mnemonic of "Teilen" turns division on, Enter
// takes the choice.
TEST_F(MixedRowsDialogTest, KeyboardChoosesAndEnterConfirms)
{
    MixedChoice choice { { 4 }, true, false };
    MixedRowsDialog dialog(nullptr, choice);
    int result = -1;
    // exec() blocks until the dialog closes, so the keys are queued first and run inside its event
    // loop.
    QTimer::singleShot(0, [&] {
        QTest::keyClick(&dialog, Qt::Key_T, Qt::AltModifier);
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    result = dialog.exec();
    EXPECT_EQ(result, 1);
    // The dialog writes the confirmed boxes back into the caller's variable, here adding division
    // to row 4.
    EXPECT_EQ(choice, (MixedChoice { { 4 }, true, true }));
}

TEST_F(MixedRowsDialogTest, CancelKeepsTheChoice)
{
    MixedChoice choice { { 4 }, true, false };
    MixedRowsDialog dialog(nullptr, choice);
    QTimer::singleShot(0, [&] {
        // Ticks row 11, so there is a change that Escape has to drop.
        box(dialog, MixedRowsDialog::FirstRowControl + 10)->setChecked(true);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.exec(), 2);
    EXPECT_EQ(choice, (MixedChoice { { 4 }, true, false }));
}
}
