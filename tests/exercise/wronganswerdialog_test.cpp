// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/wronganswerdialog.h"
#include "iconbuttonpicture.h"
#include "modalrun.h"
#include "platform/dialogtemplate.h"
#include "platform/resourceimages.h"
#include "platform/screen.h"
#include "ui/iconbutton.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Checks the dialog shown after a wrong answer: which inputs end it and with what result, its
// texts and buttons, and how its figure is painted. The exits run as a table, each entry acting on
// a dialog opened by runModal, where result 1 means another try and 2 means showing the solution.
// The remaining tests inspect a dialog directly, comparing it with template positions, icon
// numbers and pixels of the bitmap resource.
struct Exit {
    const char* name;
    std::function<void(WrongAnswerDialog&)> act;
    int result; // -1: still open
};
// Makes GoogleTest show the entry's name when a case fails.
void PrintTo(const Exit& e, std::ostream* os)
{
    *os << e.name;
}

void key(WrongAnswerDialog& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    // Keys go to the focused widget, as they would from a real keyboard, and to the dialog itself
    // if nothing has the focus. Setting the focus before calling this therefore decides which
    // control sees the key first.
    QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, key, modifiers);
}

class WrongAnswerDialogExits : public ::testing::TestWithParam<Exit> { };

TEST_P(WrongAnswerDialogExits, GiveRetryOrSolve)
{
    WrongAnswerDialog dialog(nullptr);
    EXPECT_EQ(runModal(dialog, [&] { GetParam().act(dialog); }), GetParam().result);
}

// The letters work with and without Alt. An unrelated letter and a close request leave the dialog
// open, so the child has to choose one of the two ways.
INSTANTIATE_TEST_SUITE_P(Ways, WrongAnswerDialogExits,
    ::testing::Values(Exit { "Enter", [](WrongAnswerDialog& d) { key(d, Qt::Key_Return); }, 1 },
        Exit { "EnterWithSolveFocused",
            [](WrongAnswerDialog& d) {
                // Enter means another try even while the other button has the focus; Space,
                // further down, does press the focused button and gives 2.
                d.control(2)->setFocus();
                key(d, Qt::Key_Return);
            },
            1 },
        Exit { "Escape", [](WrongAnswerDialog& d) { key(d, Qt::Key_Escape); }, 2 },
        Exit { "N", [](WrongAnswerDialog& d) { key(d, Qt::Key_N); }, 1 },
        Exit { "L", [](WrongAnswerDialog& d) { key(d, Qt::Key_L); }, 2 },
        Exit { "AltL", [](WrongAnswerDialog& d) { key(d, Qt::Key_L, Qt::AltModifier); }, 2 },
        Exit {
            "RetryButton", [](WrongAnswerDialog& d) { QTest::mouseClick(d.control(1), Qt::LeftButton); }, 1 },
        Exit {
            "SolveButton", [](WrongAnswerDialog& d) { QTest::mouseClick(d.control(2), Qt::LeftButton); }, 2 },
        Exit { "SpaceOnSolve",
            [](WrongAnswerDialog& d) {
                d.control(2)->setFocus();
                key(d, Qt::Key_Space);
            },
            2 },
        Exit { "CloseRequestIsRefused", [](WrongAnswerDialog& d) { d.close(); }, -1 },
        Exit { "OtherLetter", [](WrongAnswerDialog& d) { key(d, Qt::Key_X); }, -1 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WrongAnswerDialogTest, HasTheTextsAndTwoIconButtonsButNoCloseBox)
{
    WrongAnswerDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("OH !"));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    QStringList texts;
    // The texts are compared as an ordered list, so an additional label or a changed order of the
    // labels fails as well as a changed wording.
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_EQ(texts,
        QStringList({ QStringLiteral("Das ist leider nicht ganz richtig."),
            QStringLiteral("Drücke bitte die ZURÜCK-Taste um das Ergebnis zu verbessern."),
            QStringLiteral("Willst du es nochmals versuchen "),
            QStringLiteral("oder soll ich auflösen ?") }));
    auto* retry = dialog.control<IconButton>(1);
    auto* solve = dialog.control<IconButton>(2);
    ASSERT_NE(retry, nullptr);
    ASSERT_NE(solve, nullptr);
    // The ampersand marks the mnemonic letter and is part of text(), so it has to be in the
    // expected string.
    EXPECT_EQ(retry->text(), QStringLiteral("&Nochmal"));
    EXPECT_EQ(solve->text(), QStringLiteral("&Lösen"));
}

TEST(WrongAnswerDialogTest, ButtonsStandWhereTheTemplatePutsThemWithTheirIcons)
{
    WrongAnswerDialog dialog(nullptr);
    dialog.show();
    const struct {
        int id;
        QRect place; // dialog units
        int icon;
    } buttons[] = { { 1, QRect(38, 64, 63, 31), 7779 }, { 2, QRect(137, 64, 63, 31), 7780 } };
    for (const auto& b : buttons) {
        auto* button = dialog.control<IconButton>(b.id);
        ASSERT_TRUE(button) << b.id;
        // The template's places are in dialog units, so they are converted to pixels before the
        // comparison with the widget's geometry.
        EXPECT_EQ(button->geometry(), dialogUnitsToPixels(b.place)) << b.id;
        EXPECT_TRUE(showsIcon(*button, b.icon)) << b.id << " shows icon " << b.icon;
    }
}

TEST(WrongAnswerDialogTest, FigureIsAndCopiedLeftAndCentredOverTheWholeWindow)
{
    setScreenSizeForTesting(QSize(1024, 768));
    WrongAnswerDialog dialog(nullptr);
    dialog.show();
    // Both pictures are brought to the same 32-bit format so that their pixels can be compared as
    // numbers. The masks with 0xffffff below drop the unused top byte.
    const QImage figure = resourceBitmap(997).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(figure.size(), QSize(64, 64));
    const QImage shown = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The grabbed picture begins at the client area, while the figure is placed relative to the
    // whole window with its frame. This is the distance between the two corners.
    const QPoint frame = dialog.geometry().topLeft() - dialog.frameGeometry().topLeft();
    // With a frame height of 200 and a title bar of 30, the figure starts at (200 - 64) / 2 = 68
    // in the window, which is row 38 of the grabbed picture.
    const QPoint origin = QPoint(10, (dialog.frameGeometry().height() - 64) / 2) - frame;
    const QRgb background = dialog.palette().color(QPalette::Window).rgb();

    // White ground keeps the background; the figure's shirt, face, eyes,
    // trousers and its shadow on the ground darken it.
    struct Sample {
        QPoint at;
        QRgb figure;
    };
    for (const Sample& s :
        { Sample { { 0, 0 }, 0xffffff }, Sample { { 5, 60 }, 0xffffff }, Sample { { 50, 10 }, 0xffffff },
            Sample { { 32, 38 }, 0xffd93b }, Sample { { 32, 13 }, 0xffd7a8 }, Sample { { 27, 16 }, 0x4a2e1a },
            Sample { { 26, 50 }, 0x4a6fa5 }, Sample { { 32, 60 }, 0xb4b4b4 } }) {
        SCOPED_TRACE(testing::Message() << s.at.x() << "," << s.at.y());
        // Makes sure that the sample point really has the listed colour in the resource; otherwise
        // the next check would compare against a wrong mask.
        ASSERT_EQ(figure.pixel(s.at) & 0xffffff, s.figure);
        // The figure is combined bit by bit with the background, not drawn over it: the shadow
        // 0xb4b4b4 on a background of 0xf0f0f0 gives 0xb0b0b0.
        EXPECT_EQ(shown.pixel(origin + s.at) & 0xffffff, background & s.figure & 0xffffff);
    }
    setScreenSizeForTesting(std::nullopt);
}
}
