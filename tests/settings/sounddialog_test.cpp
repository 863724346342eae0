// SPDX-License-Identifier: GPL-3.0-or-later
#include "modalrun.h"
#include "platform/screen.h"
#include "settings/sounddialog.h"
#include "tempprofile.h"

#include <QCheckBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {
enum class Action { OkAtOnce, ToggleThenOk, ToggleThenEscape, ToggleThenAbbruch };

struct Case {
    const char* name;
    qint16 before;
    Action action;
    bool shownChecked;
    qint16 after;
};
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class SoundDialogTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override { setScreenSizeForTesting(QSize(1024, 768)); }
    void TearDown() override { setScreenSizeForTesting(std::nullopt); }
};

TEST_P(SoundDialogTest, ShowsAndReturnsTheSetting)
{
    const Case& c = GetParam();
    TempProfile profile;
    qint16 flag = c.before;
    SoundDialog dialog(nullptr, &flag);
    auto* check = dialog.findChild<QCheckBox*>(QStringLiteral("control200"));
    ASSERT_TRUE(check);
    bool shown = false;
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
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(shown, c.shownChecked);
    EXPECT_EQ(flag, c.after);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sound"));
    // The dialog itself never writes the file; its caller stores the value.
    EXPECT_EQ(profile.get(), "<no file>");
}

INSTANTIATE_TEST_SUITE_P(Settings, SoundDialogTest,
    testing::Values(Case { "OnStaysOn", 1, Action::OkAtOnce, true, 1 },
        Case { "OffStaysOff", 0, Action::OkAtOnce, false, 0 },
        Case { "AnyOtherValueIsOnAndBecomesOne", 5, Action::OkAtOnce, true, 1 },
        Case { "NegativeIsOn", -1, Action::OkAtOnce, true, 1 },
        Case { "SwitchedOff", 1, Action::ToggleThenOk, true, 0 },
        Case { "SwitchedOn", 0, Action::ToggleThenOk, false, 1 },
        Case { "EscapeKeepsTheValue", 5, Action::ToggleThenEscape, true, 5 },
        Case { "AbbruchKeepsTheValue", 0, Action::ToggleThenAbbruch, false, 0 }),
    [](const auto& info) { return std::string(info.param.name); });
}
