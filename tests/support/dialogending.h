// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ways a user ends a template dialog, and a parameterised test base for
// dialogs that read and write the profile: a temporary profile directory and
// a fixed 1024 x 768 screen.
#include "platform/screen.h"
#include "platform/templatedialog.h"
#include "tempprofile.h"

#include <QTest>
#include <gtest/gtest.h>

enum class Ending { Enter, OkButton, Escape, CancelButton, CloseBox };

// Keys go to `focus`, the control the user is in.
inline void endDialog(TemplateDialog& dialog, QWidget* focus, Ending ending)
{
    switch (ending) {
    case Ending::Enter:
        QTest::keyClick(focus, Qt::Key_Return);
        break;
    case Ending::OkButton:
        QTest::mouseClick(dialog.control(TemplateDialog::IdOk), Qt::LeftButton);
        break;
    case Ending::Escape:
        QTest::keyClick(focus, Qt::Key_Escape);
        break;
    case Ending::CancelButton:
        QTest::mouseClick(dialog.control(TemplateDialog::IdCancel), Qt::LeftButton);
        break;
    case Ending::CloseBox:
        dialog.close();
        break;
    }
}

template <class Case> class ProfileDialogTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(profile.isValid());
        setScreenSizeForTesting(QSize(1024, 768));
    }
    void TearDown() override { setScreenSizeForTesting(std::nullopt); }

    TempProfile profile;
};
