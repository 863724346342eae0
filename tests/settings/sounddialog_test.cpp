// SPDX-License-Identifier: GPL-3.0-or-later
#include "modalrun.h"
#include "platform/screen.h"
#include "settings/sounddialog.h"
#include "tempprofile.h"

#include <QCheckBox>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {
// Drives SoundDialog from inside its modal loop and checks the box it shows, the value it returns
// and that it leaves the profile alone. A case gives the stored number, the user's action and the
// expected outcome; runModal runs the action, and the checks after it look at the closed dialog.
enum class Action { OkAtOnce, ToggleThenOk, ToggleThenEscape, ToggleThenAbbruch };

struct Case {
    const char* name;
    // Zero is off and any other number is on, so 5 and -1 both show a checked box.
    qint16 before;
    Action action;
    bool shownChecked;
    std::optional<bool> chosen; // none: cancelled
};
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class SoundDialogTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override { setScreenSizeForTesting(QSize(1024, 768)); }
    // The screen size is shared by the whole test program, so it is put back for the tests that
    // follow.
    void TearDown() override { setScreenSizeForTesting(std::nullopt); }
};

TEST_P(SoundDialogTest, ShowsAndReturnsTheSetting)
{
    const Case& c = GetParam();
    TempProfile profile;
    SoundDialog dialog(nullptr, c.before != 0);
    auto* check = dialog.findChild<QCheckBox*>(QStringLiteral("control200"));
    ASSERT_TRUE(check);
    bool shown = false;
    // A failed ASSERT inside the lambda leaves only the lambda; runModal then ends the open dialog
    // with -1, and the checks below still run.
    runModal(dialog, [&] {
        shown = check->isChecked();
        QWidget* focus = dialog.focusWidget();
        ASSERT_TRUE(focus);
        if (c.action != Action::OkAtOnce) {
            // From the OK button past "Abbruch" to the check box.
            QTest::keyClick(focus, Qt::Key_Tab);
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(dialog.focusWidget(), check);
            QTest::keyClick(check, Qt::Key_Space);
        }
        switch (c.action) {
        case Action::OkAtOnce:
        case Action::ToggleThenOk:
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
            break;
        case Action::ToggleThenEscape:
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
            break;
        case Action::ToggleThenAbbruch:
            QTest::mouseClick(dialog.control(2), Qt::LeftButton);
            break;
        }
        // Checked before runModal can close the dialog itself, so the key or click must have ended
        // it.
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(shown, c.shownChecked);
    const bool confirmed = dialog.result() == SoundDialog::IdOk;
    EXPECT_EQ(confirmed ? std::optional(dialog.isSoundOn()) : std::nullopt, c.chosen);
    // After a cancel the dialog reports the value it was opened with: before 5 gives true, even
    // though the box was switched off.
    EXPECT_EQ(dialog.isSoundOn(), c.chosen.value_or(c.before != 0));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sound"));
    // The dialog itself never writes the file; its caller stores the value.
    EXPECT_EQ(profile.get(), "<no file>");
}

INSTANTIATE_TEST_SUITE_P(Settings, SoundDialogTest,
    testing::Values(Case { "OnStaysOn", 1, Action::OkAtOnce, true, true },
        Case { "OffStaysOff", 0, Action::OkAtOnce, false, false },
        Case { "AnyOtherValueIsOnAndBecomesOne", 5, Action::OkAtOnce, true, true },
        Case { "NegativeIsOn", -1, Action::OkAtOnce, true, true },
        Case { "SwitchedOff", 1, Action::ToggleThenOk, true, false },
        Case { "SwitchedOn", 0, Action::ToggleThenOk, false, true },
        Case { "EscapeKeepsTheValue", 5, Action::ToggleThenEscape, true, std::nullopt },
        Case { "AbbruchKeepsTheValue", 0, Action::ToggleThenAbbruch, false, std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });
}
