// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise dialog on a real X display: what the screen shows after another
// program's window has covered part of the dialog and closed, or after the
// dialog was moved. Run under Xvfb by tests/e2e/onscreen.sh; the pixels are
// read back from the screen itself.
#include "exercise/exercisedialog.h"
#include "platform/clock.h"
#include "recordingsoundplayer.h"
#include "rewardfixture.h"
#include "settings/settings.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {
// Colours without their alpha byte, the form count() compares with.
constexpr QRgb Red = 0xFF0000, Black = 0x000000, Green = 0x00FF00;

// Counts exact matches only. Smoothed edge pixels of letters have mixed colours and are left out,
// which is why the tests ask for modest minimums and not for exact numbers.
int count(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == colour;
    return n;
}

class ExerciseDialogOnScreenTest : public RewardFixture {
protected:
    void SetUp() override
    {
        // The skip leaves SetUp() before the base class is set up. TearDown() runs all the same
        // and so asks the same question before it calls the base class.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display";
        RewardFixture::SetUp();
        setClockForTesting([] { return QDateTime(QDate(1995, 3, 7), QTime(9, 5, 0)); });
        ASSERT_TRUE(stripes(200, 100, {}).save(QStringLiteral("zumo.bmp"), "BMP"));
        settings = std::make_unique<Settings>();
        dialog = std::make_unique<ExerciseDialog>(nullptr, QStringLiteral("zumo.bmp"),
            QStringLiteral("7-er-Reihe"), 7, 3, Operation::Multiplication, *settings, sound);
        dialog->show();
        dialog->activateWindow();
        // Exposure is needed for reading the screen, activation for typing: without an active
        // window there is no focus widget to send keys to.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        settle();
    }
    void TearDown() override
    {
        // The dialog goes first, while the settings, the sound player and the test clock it was
        // built with still exist.
        dialog.reset();
        setClockForTesting({});
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            RewardFixture::TearDown();
    }
    // Lets the X server's events arrive and be handled.
    static void settle(int ms = 150)
    {
        // Runs for the full time even when no event is waiting, since the server and other
        // programs may send theirs late.
        const QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    void type(const QString& keys)
    {
        // The focus widget is asked for again at each key, as a key may move the focus.
        for (QChar c : keys)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        settle();
    }
    // The answer cell, in the dialog's client coordinates.
    QRect cell()
    {
        // Measured from the answer as it is at this moment, so the rectangle must be fetched again
        // after the task or the dialog's place has changed.
        const QFontMetrics metrics(dialog->taskFont());
        const QString answer = QString::fromStdString(dialog->run().answerText());
        return QRect(dialog->answerX(), ExerciseDialog::TaskTop, metrics.horizontalAdvance(answer),
            metrics.ascent() + metrics.descent());
    }
    // What the screen shows of the cell now.
    QImage onScreen(const QRect& area)
    {
        const QPoint at = dialog->mapToGlobal(area.topLeft());
        // Window 0 stands for the whole screen, so other programs' windows are in the picture too.
        // Grabbing the dialog itself would not show them.
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, at.x(), at.y(), area.width(), area.height())
            .toImage();
    }
    // Waits, handling events, until the cell on the screen satisfies `shown`.
    bool waitFor(const std::function<bool(const QImage&)>& shown)
    {
        const QDeadlineTimer deadline(3000);
        // The area is worked out anew in each round, so it follows a dialog that has just moved.
        do {
            settle(50);
            if (shown(onScreen(cell())))
                return true;
        } while (!deadline.hasExpired());
        return false;
    }
    // Another program's window over `area` (client coordinates), shown
    // until the screen there satisfies `covered`, then closed again.
    void coverAndUncover(const QRect& area, const std::function<bool(const QImage&)>& covered)
    {
        const QString xmessage = QStandardPaths::findExecutable(QStringLiteral("xmessage"));
        ASSERT_FALSE(xmessage.isEmpty()) << "xmessage (x11-utils) is needed";
        const QPoint at = dialog->mapToGlobal(area.topLeft());
        QProcess cover;
        // For an area of 180 by 60 at screen position 300, 200 the geometry argument is
        // "180x60+300+200".
        cover.start(xmessage,
            { QStringLiteral("-geometry"),
                QStringLiteral("%1x%2+%3+%4").arg(area.width()).arg(area.height()).arg(at.x()).arg(at.y()),
                QStringLiteral("Ein anderes Programm") });
        ASSERT_TRUE(cover.waitForStarted());
        bool shown = false;
        const QDeadlineTimer deadline(3000);
        do {
            settle(50);
            shown = covered(onScreen(area));
        } while (!shown && !deadline.hasExpired());
        // The other program is ended before the result is asserted, so its window does not stay
        // over the dialog when the check fails.
        cover.kill();
        cover.waitForFinished();
        ASSERT_TRUE(shown) << "the other window is on the screen";
    }
    // The same over the answer cell.
    void coverAndUncover()
    {
        // Starts 20 pixels left of the cell and 10 above it. The cover counts as shown once
        // neither the task colour nor the solution colour is left in the area.
        coverAndUncover(QRect(cell().topLeft() - QPoint(20, 10), QSize(180, 60)),
            [](const QImage& image) { return count(image, Red) == 0 && count(image, Green) == 0; });
    }

    std::unique_ptr<Settings> settings;
    RecordingSoundPlayer sound;
    std::unique_ptr<ExerciseDialog> dialog;
};

// The red letters are required as well, because a blank area or a foreign window would also have
// no black cell.
const auto NoBlackCell
    = [](const QImage& image) { return count(image, Black) == 0 && count(image, Red) > 10; };

TEST_F(ExerciseDialogOnScreenTest, UncoveringRepaintsTheTypedDigitsWithoutTheBlackCell)
{
    type(QStringLiteral("2"));
    ASSERT_TRUE(waitFor([](const QImage& image) { return count(image, Black) > 20; }))
        << "typed on a black cell";
    coverAndUncover();
    EXPECT_TRUE(waitFor(NoBlackCell)) << "uncovered: picture and task line anew";
    EXPECT_EQ(dialog->run().typed(), "2");
}

// A window over the buttons only: they are painted again, and the black cell
// under the typed digits, which was never covered, stays.
TEST_F(ExerciseDialogOnScreenTest, UncoveringTheButtonsOnlyKeepsTheBlackCell)
{
    type(QStringLiteral("2"));
    ASSERT_TRUE(waitFor([](const QImage& image) { return count(image, Black) > 20; }))
        << "typed on a black cell";
    // The area begins 4 pixels above the OK button; the next check makes sure that this is still
    // below the answer cell.
    const int buttonsTop = dialog->findChild<QPushButton*>(QStringLiteral("control1"))->y() - 4;
    ASSERT_GT(buttonsTop, cell().bottom());
    const QRect buttons(0, buttonsTop, dialog->width(), dialog->height() - buttonsTop);
    const QImage before = onScreen(buttons);
    // Any difference from the earlier picture shows that the other window has arrived.
    coverAndUncover(buttons, [&](const QImage& image) { return image != before; });
    const QDeadlineTimer deadline(3000);
    // Repainting takes a moment, so the screen is compared until it matches or three seconds have
    // passed.
    while (onScreen(buttons) != before && !deadline.hasExpired())
        settle(50);
    EXPECT_EQ(onScreen(buttons), before) << "the buttons are shown again";
    EXPECT_GT(count(onScreen(cell()), Black), 20) << "the cell was never covered";
}

TEST_F(ExerciseDialogOnScreenTest, MovingRepaintsTheTypedDigitsWithoutTheBlackCell)
{
    type(QStringLiteral("1"));
    ASSERT_TRUE(waitFor([](const QImage& image) { return count(image, Black) > 20; }));
    // The cell's place on the screen moves along, since waitFor() maps it again each time.
    dialog->move(dialog->pos() + QPoint(16, 12));
    EXPECT_TRUE(waitFor(NoBlackCell)) << "moved: picture and task line anew";
}

TEST_F(ExerciseDialogOnScreenTest, TheSolutionStaysGreenWhenTheWrongAnswerDialogClosesAndGoesAtARepaint)
{
    // The wrong-answer dialog opens over the task line; "Lösen" closes it.
    bool solved = false;
    // Return on an empty answer opens a modal dialog, and keyClick() does not come back until that
    // closes. The timer therefore has to be set first; it fires inside the modal dialog's event
    // loop and presses the button there.
    QTimer::singleShot(0, [&] {
        QWidget* wrong = QApplication::activeModalWidget();
        ASSERT_TRUE(wrong);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wrong));
        settle();
        const QRect over(wrong->frameGeometry());
        EXPECT_TRUE(over.contains(dialog->mapToGlobal(cell().center()))) << "it covers the cell";
        solved = true;
        wrong->findChild<QPushButton*>(QStringLiteral("control2"))->click();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Shows that the timer's code got as far as the button; a failed ASSERT in the lambda only
    // leaves the lambda.
    ASSERT_TRUE(solved);
    settle(300);
    QImage image = onScreen(cell());
    EXPECT_GT(count(image, Green), 10) << "what lay under the closed dialog comes back, solution drawn in";
    EXPECT_GT(count(image, Black), 10);

    // The first uncovering kept the green solution. This second one comes from another program's
    // window and must lead to a fresh drawing in red.
    coverAndUncover();
    EXPECT_TRUE(waitFor([](const QImage& shown) {
        return count(shown, Green) == 0 && count(shown, Red) > 10;
    })) << "after a repaint the solution is in the task colour";
}
}
