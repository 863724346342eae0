// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/errors.h"
#include "platform/screen.h"
#include "resources/dialogtemplates.h"
#include "ui/centreddialog.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {
// Checks where a CentredDialog appears when it is first shown, on a screen whose size the test
// sets. The tests fix the dialog's size, show it and compare the top left corner of its frame.
// They also cover a dialog that grows during set-up, one moved by hand, and one built from a
// resource number.
const DialogTemplate Plain { 600, QStringLiteral("Mitte"), QRect(40, 40, 100, 60), 8,
    QStringLiteral("MS Sans Serif"), DialogStyle::Caption | DialogStyle::SystemMenu, {} };

// Gives the dialog the outer size `frame` (the platform may add a frame).
void setFrameSize(QWidget& dialog, QSize frame)
{
    dialog.setFixedSize(frame);
    dialog.winId();
    // Creating the window with winId() lets frameGeometry() include a frame. With one adding 8 x
    // 30 pixels, 300 x 200 outside leaves 292 x 170 inside.
    dialog.setFixedSize(frame - (dialog.frameGeometry().size() - dialog.size()));
}

// Grows itself after the centring, as a dialog may in its own set-up.
class GrowingDialog : public CentredDialog {
public:
    GrowingDialog()
        : CentredDialog(nullptr, Plain)
    {
        setFrameSize(*this, QSize(300, 200));
    }

protected:
    void setUpOnFirstShow() override
    {
        // The base centres here, so growing must come after it.
        CentredDialog::setUpOnFirstShow();
        setFixedSize(400, 300);
    }
};

class CentringTest : public ::testing::Test {
protected:
    void TearDown() override { setScreenSizeForTesting(std::nullopt); }
};

TEST_F(CentringTest, CentresTheFrameOnTheScreen)
{
    struct Case {
        QSize screen;
        QSize dialog;
        QPoint expected;
    };
    // Half the spare room, truncated toward zero: (640 - 301) / 2 is 169, and (640 - 651) / 2 is
    // -5, not -6. A dialog larger than the screen starts off it.
    for (const Case& c : { Case { { 640, 480 }, { 300, 200 }, { 170, 140 } },
             Case { { 1024, 768 }, { 300, 200 }, { 362, 284 } },
             Case { { 640, 480 }, { 301, 201 }, { 169, 139 } },
             Case { { 640, 480 }, { 700, 500 }, { -30, -10 } },
             Case { { 640, 480 }, { 651, 200 }, { -5, 140 } } }) {
        SCOPED_TRACE(testing::Message() << c.dialog.width() << "x" << c.dialog.height());
        setScreenSizeForTesting(c.screen);
        CentredDialog dialog(nullptr, Plain);
        setFrameSize(dialog, c.dialog);
        dialog.show();
        EXPECT_EQ(dialog.frameGeometry().topLeft(), c.expected);
    }
}

TEST_F(CentringTest, UsesTheSizeBeforeTheDerivedSetUp)
{
    setScreenSizeForTesting(QSize(640, 480));
    GrowingDialog dialog;
    dialog.show();
    // Centring the grown 400 x 300 would give (120, 90).
    EXPECT_EQ(dialog.frameGeometry().topLeft(), QPoint(170, 140));
    EXPECT_EQ(dialog.size(), QSize(400, 300));
}

TEST_F(CentringTest, LaterMovesAreKept)
{
    setScreenSizeForTesting(QSize(640, 480));
    CentredDialog dialog(nullptr, Plain);
    dialog.setFixedSize(300, 200);
    dialog.show();
    dialog.move(5, 7);
    QTest::qWait(20);
    dialog.hide();
    // Only the first show centres.
    dialog.show();
    EXPECT_EQ(dialog.pos(), QPoint(5, 7));
}

TEST_F(CentringTest, BuildsTheTemplateOfItsResourceNumber)
{
    CentredDialog dialog(nullptr, 3100);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Eingabe der Reihe"));
    EXPECT_EQ(dialog.size(), QSize(226, 85));
    EXPECT_THROW(CentredDialog(nullptr, 4), PlatformError);
}
}
