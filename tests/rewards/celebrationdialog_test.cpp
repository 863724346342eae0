// SPDX-License-Identifier: GPL-3.0-or-later
#include "rewards/celebrationdialog.h"

#include "recordingsoundplayer.h"
#include "rewardfixture.h"
#include "settings/settings.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Checks the celebration page from its text and title to its sound and its closing by key. Each
// case writes the sound setting, builds settings, a recording player and a dialog from it, shows
// the dialog twice and compares the sounds played.
class CelebrationDialogTest : public RewardFixture { };

// The text stands on the page; the fanfare plays once when the page shows,
// and not at all with the sound off; Enter and Escape close it.
TEST_F(CelebrationDialogTest, ShowsTheTextPlaysItsSoundOnceAndCloses)
{
    struct Case {
        const char* sound;
        Qt::Key key;
        QStringList played;
    };
    const Case cases[] = {
        { "1", Qt::Key_Return, { QString::fromLatin1(CelebrationDialog::SoundFile) } },
        { "0", Qt::Key_Escape, {} },
    };
    for (const Case& c : cases) {
        // Written before the Settings object is built, so that it finds this case's value.
        writeIni(QStringLiteral("zumo.ini"), QStringLiteral("Parameter"), QStringLiteral("Sound"),
            QString::fromLatin1(c.sound));
        Settings settings;
        RecordingSoundPlayer sound;
        CelebrationDialog dialog(
            QStringLiteral("Super, Lena! Die 7er-Reihe sitzt!"), settings, sound, nullptr);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Geschafft!"));
        EXPECT_EQ(dialog.text(), QStringLiteral("Super, Lena! Die 7er-Reihe sitzt!"));
        dialog.show();
        dialog.hide();
        // The second show must not play the fanfare again: the list still holds one entry, or none
        // with sound off.
        dialog.show();
        EXPECT_EQ(sound.played, c.played) << c.sound;
        auto* next = dialog.findChild<QPushButton*>(QStringLiteral("nextButton"));
        ASSERT_TRUE(next);
        // Return sent to the dialog presses its default button.
        EXPECT_TRUE(next->isDefault());
        QTest::keyClick(&dialog, c.key);
        EXPECT_FALSE(dialog.isVisible()) << c.sound;
    }
}
}
