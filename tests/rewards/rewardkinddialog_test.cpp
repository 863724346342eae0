// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogending.h"
#include "modalrun.h"
#include "rewards/rewardkinddialog.h"
#include "settings/settings.h"

#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {
// Opens RewardKindDialog over a stored Belohnungsart value, picks a radio button or leaves it,
// ends the dialog in one of several ways and compares the file and the settings object. Buttons
// 102, 202, 104 and 105 stand for the stored values 0, 1, 2 and 3. The file has to be written
// before Settings is built and the dialog opened, and the checked button is read before a key is
// sent. Separate tests cover help and the arrow keys.
constexpr int ButtonIds[] = { 102, 202, 104, 105 };

// One run of the dialog. written and kept are separate because the settings object can hold a kind
// that the file does not: with no file and Cancel, nothing is written yet the kind is 2.
struct Case {
    const char* name;
    std::optional<const char*> stored; // [Parameter] Belohnungsart before
    int checkedAtStart; // control id, 0: none
    int choose; // control id pressed with the space key, 0: none
    Ending ending;
    std::optional<const char*> written; // Belohnungsart afterwards; nullopt: file untouched
    qint16 kept; // the settings object's reward kind afterwards
};
// Googletest finds this function by argument type and prints the case's name for a failure instead
// of its raw bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

using RewardKindDialogTest = ProfileDialogTest<Case>;

TEST_P(RewardKindDialogTest, ShowsAndStoresTheRewardKind)
{
    const Case& c = GetParam();
    if (c.stored) {
        ASSERT_TRUE(profile.put(QByteArray("[Parameter]\nBelohnungsart=") + *c.stored + "\n"));
    }
    // Taken after the stored value is in place, so the comparison for an untouched file covers
    // that value as well.
    const QByteArray before = profile.get();
    Settings settings;
    RewardKindDialog dialog(nullptr, settings, {});
    int checkedAtStart = 0;
    runModal(dialog, [&] {
        for (int id : ButtonIds) {
            auto* button = dialog.findChild<QRadioButton*>(QStringLiteral("control%1").arg(id));
            ASSERT_TRUE(button) << id;
            if (button->isChecked()) {
                // checkedAtStart is still 0 at the first checked button; a second one finds it set
                // and fails.
                EXPECT_EQ(checkedAtStart, 0) << "two buttons checked";
                checkedAtStart = id;
            }
        }
        // Without a choice, the ending is sent to the widget that has the focus when the dialog
        // opens.
        QWidget* focus = dialog.focusWidget();
        if (c.choose) {
            focus = dialog.control(c.choose);
            focus->setFocus();
            // Space checks the focused radio button without closing the dialog.
            QTest::keyClick(focus, Qt::Key_Space);
        }
        endDialog(dialog, focus, c.ending);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(checkedAtStart, c.checkedAtStart);
    // An expected value is looked up in the file; nullopt demands that the file is byte for byte
    // as before. A stored 7 with OK takes the second path, because no button is checked and 7
    // stays.
    if (c.written)
        EXPECT_EQ(IniFile::readText("Parameter", "Belohnungsart", "", 80, "zumo.ini"), *c.written);
    else
        EXPECT_EQ(profile.get(), before);
    EXPECT_EQ(settings.rewardKind(), c.kept);
}

// An empty stored value means no file, and the dialog then offers 104, kind 2. For "-1" no button
// is checked either, but choosing 202 replaces it with 1. The lambda turns the names into test
// name suffixes, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Kinds, RewardKindDialogTest,
    testing::Values(Case { "FreshFileShowsRandom", {}, 104, 0, Ending::OkButton, "2", 2 },
        Case { "PicturesShown", "0", 102, 0, Ending::Enter, "0", 0 },
        Case { "JokesShown", "1", 202, 0, Ending::OkButton, "1", 1 },
        Case { "NoneShown", "3", 105, 0, Ending::OkButton, "3", 3 },
        Case { "ChoosingNoneWritesThree", "2", 104, 105, Ending::Enter, "3", 3 },
        Case { "ChoosingPicturesWritesZero", {}, 104, 102, Ending::OkButton, "0", 0 },
        Case { "OutOfRangeShowsNoneAndOkKeepsIt", "7", 0, 0, Ending::OkButton, {}, 7 },
        Case { "OutOfRangeReplacedByAChoice", "-1", 0, 202, Ending::OkButton, "1", 1 },
        Case { "EscapeChangesNothing", "1", 202, 105, Ending::Escape, {}, 1 },
        Case { "AbbruchChangesNothing", {}, 104, 102, Ending::CancelButton, {}, 2 },
        Case { "CloseBoxChangesNothing", "0", 102, 202, Ending::CloseBox, {}, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RewardKindDialogHelp, AsksForTopic107AndStaysOpen)
{
    TempProfile profile;
    Settings settings;
    QList<int> asked;
    RewardKindDialog dialog(nullptr, settings, [&](int context) { asked.append(context); });
    bool open = false;
    runModal(dialog, [&] {
        // Alt+H reaches the help button by its mnemonic from whichever widget has the focus.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_H, Qt::AltModifier);
        // Read inside the run, where an open dialog is still visible.
        open = dialog.isVisible();
    });
    EXPECT_EQ(asked, QList<int> { 107 });
    EXPECT_TRUE(open);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Belohnungsart"));
}

// Tab leads into the group at the checked button, and the arrow keys move
// the check with the focus, so Enter stores what the focus shows.
TEST(RewardKindDialogKeys, ArrowsMoveTheCheckFromTheCheckedButton)
{
    // From 104, Down moves to 105 and stores 3, while Up moves to 202 and stores 1. From 102, Down
    // reaches 202, and from 105, Up reaches 104.
    const struct {
        const char* stored;
        int tabbedTo; // control id the second Tab from OK reaches
        Qt::Key arrow;
        const char* written;
    } cases[] = {
        { "2", 104, Qt::Key_Down, "3" },
        { "2", 104, Qt::Key_Up, "1" },
        { "0", 102, Qt::Key_Down, "1" },
        { "3", 105, Qt::Key_Up, "2" },
    };
    for (const auto& c : cases) {
        // A new profile per pass keeps the value one pass saves away from the next.
        TempProfile profile;
        setScreenSizeForTesting(QSize(1024, 768));
        ASSERT_TRUE(profile.put(QByteArray("[Parameter]\nBelohnungsart=") + c.stored + "\n"));
        Settings settings;
        RewardKindDialog dialog(nullptr, settings, {});
        int tabbedTo = 0;
        runModal(dialog, [&] {
            // The arrow keys act only in the active window.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            // The two Tabs below are counted from the OK button, so the start has to be certain.
            ASSERT_EQ(dialog.focusWidget(), dialog.control(1));
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
            // Object names have the form "control104"; mid(7) skips the seven letters of "control"
            // and leaves the id.
            tabbedTo = dialog.focusWidget()->objectName().mid(7).toInt();
            QTest::keyClick(dialog.focusWidget(), c.arrow);
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        });
        // Ends the fixed screen size before the checks, so a later test does not inherit it.
        setScreenSizeForTesting(std::nullopt);
        EXPECT_EQ(tabbedTo, c.tabbedTo) << c.stored;
        EXPECT_EQ(IniFile::readText("Parameter", "Belohnungsart", "", 80, "zumo.ini"), QString(c.written))
            << c.stored << " " << c.arrow;
    }
}
}
