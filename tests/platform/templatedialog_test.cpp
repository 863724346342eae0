// SPDX-License-Identifier: GPL-3.0-or-later
#include "exposure.h"
#include "modalrun.h"
#include "platform/templatedialog.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {
// Builds real dialogs from templates held in memory and checks their geometry, focus, keys,
// closing, error passing and canvas painting. Behaviour tests hand runModal() a callback that acts
// on the open dialog, then compare the returned result and, with RecordingDialog, the ids its
// handlers collected. The canvas tests show the dialog without a modal loop and read pixels back
// after drawing, moving or exposing it, so their steps build on the state the step before left
// behind.
DialogTemplate sampleTemplate(DialogStyles style = DialogStyle::Caption | DialogStyle::SystemMenu)
{
    // Places are in dialog units. The hidden button's y of 166 lies below the dialog's height of
    // 100, yet its mnemonic has to work all the same.
    return { 500, QStringLiteral("Probe"), QRect(6, 15, 200, 100), 8, QStringLiteral("MS Sans Serif"), style,
        {
            { -1, ControlKind::StaticLeft, QStringLiteral("&Zahl:"), QRect(4, 4, 40, 8) },
            { 10, ControlKind::Edit, QString(), QRect(48, 3, 30, 12) },
            { 48, ControlKind::PushButton, QStringLiteral("&Karte"), QRect(48, 48, 48, 48) },
            { 11, ControlKind::HiddenButton, QStringLiteral("&7"), QRect(20, 166, 11, 13) },
            { 1, ControlKind::DefaultPushButton, QStringLiteral("OK"), QRect(10, 80, 50, 14) },
            { 2, ControlKind::PushButton, QStringLiteral("Abbruch"), QRect(68, 80, 50, 14) },
        } };
}

// Records every command that reaches the response table.
class RecordingDialog : public TemplateDialog {
public:
    explicit RecordingDialog(const DialogTemplate& t)
        : TemplateDialog(nullptr, t)
    {
        // Ids 1 and 2 get no handler here, so OK and Abbruch show up as the modal result and not
        // in commands. Each handler captures its own copy of id, since the loop variable is gone
        // when it runs.
        for (int id : { 10, 48, 11 })
            setCommand(id, [this, id] { commands.push_back(id); });
    }
    std::vector<int> commands;
};

TEST(DialogUnits, ConvertPositionAndSizeToTheNearestPixel)
{
    // A horizontal unit is 7/4 pixel and a vertical one 13/8: 48 * 7 / 4 = 84 and 48 * 13 / 8 =
    // 78.
    EXPECT_EQ(dialogUnitsToPixels(QRect(0, 0, 48, 48)), QRect(0, 0, 84, 78));
    EXPECT_EQ(dialogUnitsToPixels(QRect(4, 8, 4, 8)), QRect(7, 13, 7, 13));
    // 38 gives 66.5 and becomes 67, while 63 gives 110.25 and becomes 110.
    EXPECT_EQ(dialogUnitsToPixels(QRect(38, 64, 63, 31)), QRect(67, 104, 110, 50));
    // Halves round away from zero on both sides: 2 gives 3.5 and becomes 4, -2 gives -3.5 and
    // becomes -4.
    EXPECT_EQ(dialogUnitsToPixels(QRect(-2, -1, 2, 1)), QRect(-4, -2, 4, 2));
    EXPECT_EQ(dialogUnitsToPixels(QRect(6, 15, 129, 52)), QRect(11, 24, 226, 85));
}

TEST(DialogBuilder, PlacesControlsAtTheirPixelRectangles)
{
    TemplateDialog dialog(nullptr, sampleTemplate());
    struct Case {
        int id;
        QRect pixels;
    };
    // Position and size are rounded separately, not the right edge: button 1 has x 10 and width
    // 50, so 17.5 becomes 18 and 87.5 becomes 88, though its edge at 60 units is pixel 105.
    for (const Case& c : { Case { 10, QRect(84, 5, 53, 20) }, Case { 48, QRect(84, 78, 84, 78) },
             Case { 1, QRect(18, 130, 88, 23) }, Case { 2, QRect(119, 130, 88, 23) } }) {
        SCOPED_TRACE(c.id);
        // The object name is a second way to the same widget; the key tests find their target by
        // it.
        QWidget* control = dialog.findChild<QWidget*>(QStringLiteral("control%1").arg(c.id));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control, dialog.control(c.id));
        EXPECT_EQ(control->geometry(), c.pixels);
    }
    // The height of 100 units is 162.5 pixels, rounded up to 163.
    EXPECT_EQ(dialog.size(), QSize(350, 163));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Probe"));
    // An id the template does not contain yields null.
    EXPECT_EQ(dialog.control(99), nullptr);
}

// Check boxes and radio buttons inside a titled group box are its children:
// screen readers find them in a group of that name, and radio buttons
// exclude each other within their group only. They keep their place.
TEST(DialogBuilder, ButtonsInsideAGroupBoxSitInThatGroup)
{
    // Covers the ways a button can miss a group: 31 lies in a box without a title, 32 starts at x
    // 110 while box 20 ends at 104. Edit 42 lies inside box 40 but is neither check box nor radio
    // button, so it stays with the dialog.
    const DialogTemplate grouped { 501, QStringLiteral("Gruppen"), QRect(6, 15, 200, 120), 8,
        QStringLiteral("MS Sans Serif"), DialogStyle::Caption,
        {
            { 20, ControlKind::GroupBox, QStringLiteral("Rechenart"), QRect(4, 4, 100, 40) },
            { 21, ControlKind::RadioButton, QStringLiteral("&Malnehmen"), QRect(10, 14, 60, 10) },
            { 22, ControlKind::RadioButton, QStringLiteral("&Teilen"), QRect(10, 28, 60, 10) },
            { 30, ControlKind::GroupBox, QString(), QRect(4, 50, 100, 30) },
            { 31, ControlKind::RadioButton, QStringLiteral("Ohne Titel"), QRect(10, 60, 60, 10) },
            { 32, ControlKind::CheckBox, QStringLiteral("Daneben"), QRect(110, 14, 60, 10) },
            { 40, ControlKind::GroupBox, QStringLiteral("Reihen"), QRect(4, 84, 100, 30) },
            { 41, ControlKind::CheckBox, QStringLiteral("1"), QRect(10, 96, 20, 10) },
            { 42, ControlKind::Edit, QString(), QRect(40, 96, 20, 10) },
        } };
    TemplateDialog dialog(nullptr, grouped);
    struct Case {
        int id;
        int group; // 0: the dialog itself
    };
    for (const Case& c : { Case { 21, 20 }, Case { 22, 20 }, Case { 31, 0 }, Case { 32, 0 }, Case { 41, 40 },
             Case { 42, 0 } }) {
        SCOPED_TRACE(c.id);
        QWidget* control = dialog.control(c.id);
        QWidget* group = c.group ? dialog.control(c.group) : &dialog;
        EXPECT_EQ(control->parentWidget(), group);
        // The result is used without a check for end(), so each id in the cases above must also be
        // in the template.
        const auto placed = std::find_if(grouped.controls.begin(), grouped.controls.end(),
            [&](const ControlTemplate& t) { return t.id == c.id; });
        // Mapping to the dialog makes the place comparable whatever the parent is; geometry()
        // would be relative to the group box.
        EXPECT_EQ(QRect(control->mapTo(&dialog, QPoint(0, 0)), control->size()),
            dialogUnitsToPixels(placed->place));
        QAccessibleInterface* parent = QAccessible::queryAccessibleInterface(control)->parent();
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(parent->object(), group);
        if (c.group) {
            EXPECT_EQ(parent->role(), QAccessible::Grouping);
            EXPECT_EQ(parent->text(QAccessible::Name), qobject_cast<QGroupBox*>(group)->title());
        }
    }
}

TEST(DialogBuilder, HiddenButtonsStayHiddenWhenShown)
{
    TemplateDialog dialog(nullptr, sampleTemplate());
    dialog.show();
    EXPECT_FALSE(dialog.control(11)->isVisible());
    EXPECT_TRUE(dialog.control(48)->isVisible());
    // The label is reachable under its id of -1. It shows that hiding applies to the hidden
    // button's kind, not to controls without a command.
    EXPECT_FALSE(dialog.control(-1)->isHidden());
}

TEST(DialogBuilder, CloseBoxOnlyWithSystemMenu)
{
    TemplateDialog withMenu(nullptr, sampleTemplate());
    TemplateDialog without(nullptr, sampleTemplate(DialogStyle::Caption | DialogStyle::ModalFrame));
    EXPECT_TRUE(withMenu.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(without.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(without.windowFlags().testFlag(Qt::WindowTitleHint));
}

TEST(DialogBuilder, MnemonicIsTheLetterAfterTheFirstSingleAmpersand)
{
    // The letter comes back in lower case, so a key can be compared without regard to Shift.
    EXPECT_EQ(mnemonic(QStringLiteral("&Nochmal")), QChar(u'n'));
    EXPECT_EQ(mnemonic(QStringLiteral("Be&liebige")), QChar(u'l'));
    // A doubled ampersand stands for a literal one and is skipped, which leaves C as the mnemonic.
    EXPECT_EQ(mnemonic(QStringLiteral("A&&B &C")), QChar(u'c'));
    // A control character counts too, so a button can answer to Backspace.
    EXPECT_EQ(mnemonic(QStringLiteral("&\b")), QChar(u'\b'));
    EXPECT_TRUE(mnemonic(QStringLiteral("OK")).isNull());
    // An ampersand at the very end has no letter after it and gives no mnemonic.
    EXPECT_TRUE(mnemonic(QStringLiteral("Ende&")).isNull());
}

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* target; // object name of the widget that gets the key
    int result; // -1: the dialog stays open
    std::vector<int> commands;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of KeyCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class DialogKeys : public ::testing::TestWithParam<KeyCase> { };

TEST_P(DialogKeys, BecomeCommands)
{
    const KeyCase& c = GetParam();
    RecordingDialog dialog(sampleTemplate());
    const int result = runModal(dialog, [&] {
        QWidget* target = dialog.findChild<QWidget*>(QString::fromLatin1(c.target));
        // ASSERT leaves only this callback; the checks after runModal() still run.
        ASSERT_NE(target, nullptr);
        target->setFocus();
        QTest::keyClick(target, c.key, c.modifiers);
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(dialog.commands, c.commands);
}

// Focus decides what a plain letter means: K on a button runs command 48, but in the edit it is
// typed and needs Alt to be a mnemonic. Enter likewise picks the focused button (2) before the
// default one (1). The names become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Keys, DialogKeys,
    ::testing::Values(KeyCase { "EnterInEditIsDefaultButton", Qt::Key_Return, {}, "control10", 1, {} },
        KeyCase { "KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, "control10", 1, {} },
        KeyCase { "EnterOnFocusedButton", Qt::Key_Return, {}, "control2", 2, {} },
        KeyCase { "Escape", Qt::Key_Escape, {}, "control10", 2, {} },
        KeyCase { "LetterOnButtonIsMnemonic", Qt::Key_K, {}, "control1", -1, { 48 } },
        KeyCase { "LetterInEditIsTyped", Qt::Key_K, {}, "control10", -1, {} },
        KeyCase { "AltLetterInEdit", Qt::Key_K, Qt::AltModifier, "control10", -1, { 48 } },
        KeyCase { "HiddenButtonMnemonic", Qt::Key_7, {}, "control1", -1, { 11 } },
        KeyCase { "AltOnHiddenButtonMnemonic", Qt::Key_7, Qt::AltModifier, "control10", -1, { 11 } },
        KeyCase { "UnknownLetter", Qt::Key_Q, {}, "control1", -1, {} }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TemplateDialogTest, StaticMnemonicFocusesTheNextControl)
{
    TemplateDialog dialog(nullptr, sampleTemplate());
    runModal(dialog, [&] {
        dialog.control(2)->setFocus();
        // Z belongs to the label "&Zahl:", which cannot take focus itself and passes it to edit
        // 10. The key goes to a button because the edit would take it as text.
        QTest::keyClick(dialog.control(2), Qt::Key_Z);
        EXPECT_EQ(dialog.focusWidget(), dialog.control(10));
    });
}

TEST(TemplateDialogTest, FirstControlGetsFocusWithItsTextSelected)
{
    TemplateDialog dialog(nullptr, sampleTemplate());
    auto* edit = dialog.control<QLineEdit>(10);
    // The text is set before the dialog runs, since it is selected when the first control receives
    // focus.
    edit->setText(QStringLiteral("11"));
    runModal(dialog, [&] {
        EXPECT_EQ(dialog.focusWidget(), edit);
        EXPECT_EQ(edit->selectedText(), QStringLiteral("11"));
    });
}

TEST(TemplateDialogTest, CloseBoxIsCancelOnlyWithSystemMenu)
{
    RecordingDialog withMenu(sampleTemplate());
    // Closing gives the same result as Abbruch, id 2.
    EXPECT_EQ(runModal(withMenu, [&] { withMenu.close(); }), 2);

    RecordingDialog without(sampleTemplate(DialogStyle::Caption | DialogStyle::ModalFrame));
    EXPECT_EQ(runModal(without,
                  [&] {
                      without.close();
                      // Checked inside the callback, while the loop still runs: the close request
                      // was refused, and -1 confirms that nothing ended the dialog.
                      EXPECT_TRUE(without.isVisible());
                  }),
        -1);
}

TEST(TemplateDialogTest, AltF4IsACloseRequest)
{
    RecordingDialog withMenu(sampleTemplate());
    EXPECT_EQ(runModal(withMenu, [&] { QTest::keyClick(&withMenu, Qt::Key_F4, Qt::AltModifier); }), 2);

    RecordingDialog without(sampleTemplate(DialogStyle::Caption | DialogStyle::ModalFrame));
    EXPECT_EQ(runModal(without,
                  [&] {
                      QTest::keyClick(&without, Qt::Key_F4, Qt::AltModifier);
                      EXPECT_TRUE(without.isVisible());
                  }),
        -1);
}

TEST(TemplateDialogTest, ClickedButtonSendsItsCommand)
{
    RecordingDialog dialog(sampleTemplate());
    EXPECT_EQ(runModal(dialog,
                  [&] {
                      // Command 48 leaves the dialog open, so the second click can still reach
                      // Abbruch and end it with 2.
                      QTest::mouseClick(dialog.control(48), Qt::LeftButton);
                      QTest::mouseClick(dialog.control(2), Qt::LeftButton);
                  }),
        2);
    EXPECT_EQ(dialog.commands, std::vector<int> { 48 });
}

TEST(TemplateDialogTest, StandsAtItsTemplatePlaceInTheParentsClientArea)
{
    // A frame's client area begins below its menu bar.
    QMainWindow frame;
    frame.menuBar()->addMenu(QStringLiteral("&Datei"));
    frame.setCentralWidget(new QWidget);
    frame.setGeometry(100, 80, 500, 400);
    frame.show();
    QWidget plain;
    plain.setGeometry(300, 200, 300, 200);
    plain.show();
    // (6, 15) units are 10.5 and 24.375 pixels, so the offset is (11, 24).
    const QPoint offset(dialogUnitsToPixelsX(6), dialogUnitsToPixelsY(15));
    struct Case {
        const char* name;
        QWidget* parent;
        QPoint clientOrigin;
    };
    // The origins are read after both parents are shown, when their places on the screen are
    // known. For the frame, bottom() is the last row of the menu bar, hence the + 1.
    for (const Case& c : {
             Case { "no parent", nullptr, QPoint(0, 0) },
             Case { "plain window", &plain, plain.mapToGlobal(QPoint(0, 0)) },
             Case { "frame with a menu", &frame,
                 frame.mapToGlobal(QPoint(0, frame.menuBar()->geometry().bottom() + 1)) },
         }) {
        TemplateDialog dialog(c.parent, sampleTemplate());
        dialog.show();
        EXPECT_EQ(dialog.pos(), c.clientOrigin + offset) << c.name;
    }
}

// A handler that fails keeps its error; the modal loop ends as the handler
// says, and exec() raises the error once, after the loop.
class FailingDialog : public TemplateDialog {
public:
    explicit FailingDialog(bool endsDialog)
        : TemplateDialog(nullptr, sampleTemplate())
    {
        // Both captures must outlive the constructor, so endsDialog is copied into the handler.
        setCommand(48, [this, endsDialog] {
            try {
                throw std::runtime_error("kaputt");
            } catch (...) {
                // The exception is current only inside this catch block, so it is stored here,
                // before done() can end the loop.
                keepError(std::current_exception());
                if (endsDialog)
                    done(IdCancel);
            }
        });
    }
};

TEST(TemplateDialogTest, AnErrorKeptByAHandlerIsRaisedAfterTheModalLoop)
{
    for (const bool endsDialog : { true, false }) {
        FailingDialog dialog(endsDialog);
        bool stillOpen = false;
        EXPECT_THROW(runModal(dialog,
                         [&] {
                             QTest::mouseClick(dialog.control(48), Qt::LeftButton);
                             // Read inside the callback, because the dialog is closed in both
                             // cases once runModal() has returned.
                             stillOpen = dialog.isVisible();
                         }),
            std::runtime_error)
            << endsDialog;
        EXPECT_EQ(stillOpen, !endsDialog);
        EXPECT_FALSE(dialog.pendingError()) << "raised once";
        // The same dialog runs again and returns a plain result: the earlier error neither returns
        // nor blocks later use.
        EXPECT_EQ(runModal(dialog, [&] { QTest::mouseClick(dialog.control(2), Qt::LeftButton); }), 2);
    }
}

TEST(TemplateDialogTest, AttachedControlTakesThePlaceAndCommand)
{
    RecordingDialog dialog(sampleTemplate());
    // Created without parent, name, text or place; the checks below show that attachControl()
    // supplies them from the template.
    auto* own = new QPushButton;
    dialog.attachControl(48, own);
    EXPECT_EQ(dialog.control(48), own);
    EXPECT_EQ(own->objectName(), QStringLiteral("control48"));
    EXPECT_EQ(own->geometry(), QRect(84, 78, 84, 78));
    EXPECT_EQ(own->text(), QStringLiteral("&Karte"));
    // A single match means the button built from the template does not remain beside the new one.
    EXPECT_EQ(dialog.findChildren<QPushButton*>(QStringLiteral("control48")).size(), 1);
    runModal(dialog, [&] { own->click(); });
    EXPECT_EQ(dialog.commands, std::vector<int> { 48 });
}

// Draws a dot wherever the full painting runs, and a mark from an event.
class PaintingDialog : public TemplateDialog {
public:
    PaintingDialog()
        : TemplateDialog(nullptr, sampleTemplate())
    {
    }

protected:
    // The red corner tells the full painting apart from event drawing, which leaves these pixels
    // alone in the tests below.
    void paintCanvas(QPainter& dc) override { dc.fillRect(0, 0, 2, 2, Qt::red); }
};

QRgb shownAt(QWidget& widget, QPoint at)
{
    // grab() renders the widget afresh, so this sees what a paint event would show. The point is
    // in image pixels, which match widget coordinates at a device pixel ratio of 1.
    return widget.grab().toImage().pixel(at);
}

TEST(CanvasTest, EventDrawingStaysUntilTheWindowIsShownAgain)
{
    PaintingDialog dialog;
    // The marks are placed clear of the controls, so a pixel that lost its mark has exactly this
    // colour.
    const QRgb background = dialog.palette().color(QPalette::Window).rgb();
    Canvas& canvas = dialog.dialogCanvas();
    canvas.draw([](QPainter& dc) { dc.fillRect(250, 40, 3, 3, Qt::blue); });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(canvas.image().size(), dialog.size());
    EXPECT_EQ(shownAt(dialog, { 251, 41 }), background) << "drawn while hidden: never on the screen";
    EXPECT_EQ(shownAt(dialog, { 0, 0 }), qRgb(255, 0, 0));

    const auto drawMark = [&] { canvas.draw([](QPainter& dc) { dc.fillRect(260, 60, 1, 1, Qt::green); }); };
    drawMark();
    dialog.update();
    QCoreApplication::processEvents();
    EXPECT_EQ(shownAt(dialog, { 260, 60 }), qRgb(0, 255, 0)) << "the program's own update keeps it";
    // An empty region exposes nothing, so the mark must survive.
    exposeWindow(dialog, QRegion());
    EXPECT_EQ(shownAt(dialog, { 260, 60 }), qRgb(0, 255, 0)) << "nothing shown again";

    // An exposure repaints what it shows again, and only that.
    canvas.draw([](QPainter& dc) { dc.fillRect(251, 41, 1, 1, Qt::green); });
    // The region covers x 255 to 264 and y 55 to 64: the mark at (260, 60) is inside, the one at
    // (251, 41) outside.
    exposeWindow(dialog, QRegion(255, 55, 10, 10));
    EXPECT_EQ(shownAt(dialog, { 260, 60 }), background) << "uncovered";
    EXPECT_EQ(shownAt(dialog, { 251, 41 }), qRgb(0, 255, 0)) << "never covered";
    EXPECT_EQ(shownAt(dialog, { 1, 1 }), qRgb(255, 0, 0));
    exposeWindow(dialog);
    EXPECT_EQ(shownAt(dialog, { 251, 41 }), background) << "the whole window uncovered";
    EXPECT_EQ(shownAt(dialog, { 1, 1 }), qRgb(255, 0, 0));

    drawMark();
    dialog.move(dialog.pos() + QPoint(7, 5));
    // Lets the move take effect before the pixel is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(shownAt(dialog, { 260, 60 }), background) << "moved";

    drawMark();
    canvas.invalidate();
    // Reads the image directly, with no events processed in between: invalidate() has already
    // repainted it.
    EXPECT_EQ(canvas.image().pixel(260, 60), background) << "invalidated";
    EXPECT_EQ(canvas.image().pixel(1, 1), qRgb(255, 0, 0));
}

TEST(CanvasTest, WhatLayUnderTheProgramsOwnClosedDialogComesBackAsItWas)
{
    PaintingDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QRgb background = dialog.palette().color(QPalette::Window).rgb();
    PaintingDialog over;
    over.show();
    // Both dialogs use the same template and would share one place, so this one is moved to cover
    // x 30 to 89 and y 30 to 69 of the first.
    over.setGeometry(QRect(dialog.mapToGlobal(QPoint(30, 30)), QSize(60, 40)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&over));
    // Drawn while covered, so the saved content has to include what was drawn after the other
    // dialog opened.
    dialog.dialogCanvas().draw([](QPainter& dc) { dc.fillRect(40, 40, 5, 5, Qt::green); });
    over.hide();

    // The frame geometry is used because a window covers with its title bar and borders too, not
    // just its client area.
    const QRegion under(
        QRect(dialog.mapFromGlobal(over.frameGeometry().topLeft()), over.frameGeometry().size()));
    exposeWindow(dialog, under.intersected(QRect(40, 40, 10, 10)));
    EXPECT_EQ(shownAt(dialog, { 42, 42 }), qRgb(0, 255, 0)) << "the closed dialog saved it";
    // The same exposure again: the saved content was used up by the first one, so now the dialog
    // repaints and the square is lost.
    exposeWindow(dialog, under.intersected(QRect(40, 40, 10, 10)));
    EXPECT_EQ(shownAt(dialog, { 42, 42 }), background) << "only the first exposure after it closed";

    // Part of the exposure beyond the closed dialog: that part is repainted.
    over.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&over));
    dialog.dialogCanvas().draw([](QPainter& dc) {
        dc.fillRect(40, 40, 5, 5, Qt::green);
        // This mark lies outside both the covered area and the red corner, so only repainting can
        // remove it.
        dc.fillRect(3, 3, 1, 1, Qt::green);
    });
    over.hide();
    // One exposure spans both areas, so it must be split: the saved part is kept and the remainder
    // repainted.
    exposeWindow(dialog, under + QRegion(0, 0, 5, 5));
    EXPECT_EQ(shownAt(dialog, { 42, 42 }), qRgb(0, 255, 0)) << "under the closed dialog";
    EXPECT_EQ(shownAt(dialog, { 3, 3 }), background) << "beyond it";
}
}
