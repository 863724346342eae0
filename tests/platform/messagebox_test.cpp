// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {
// Opens real message boxes through showMessageBox and checks which answer comes back. That call
// blocks until the box is answered, so each of these tests first queues a timer whose lambda runs
// inside the box's event loop and finds the box as the active modal widget. A BoxCase holds one
// way of trying to close the box; if it stays open, the test clicks a button so that the call can
// return. The last test installs a handler instead and looks at the request it receives.
struct BoxCase {
    const char* name;
    MessageButtons buttons;
    // Acts on the shown box; the box is answered with `fallback` when it is
    // still open afterwards.
    std::function<void(QMessageBox&)> act;
    // Yes clicks "&Ja", anything else "&Nein". Where the act itself should close the box this
    // differs from `expected`, so a fallback click cannot pass for the right answer.
    MessageAnswer fallback;
    MessageAnswer expected;
    bool closedByAct;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const BoxCase& c, std::ostream* os)
{
    *os << c.name;
}

QPushButton* buttonWithText(QMessageBox& box, const QString& text)
{
    for (QAbstractButton* button : box.buttons()) {
        // The text includes the "&" of the shortcut, so callers have to pass it too.
        if (button->text() == text)
            return qobject_cast<QPushButton*>(button);
    }
    return nullptr;
}

class RealMessageBox : public ::testing::TestWithParam<BoxCase> { };

TEST_P(RealMessageBox, AnswersOnlyThroughItsButtons)
{
    const BoxCase& c = GetParam();
    bool closedByAct = false;
    bool ran = false;
    // Capturing locals by reference works because showMessageBox does not return before the box is
    // answered.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        ran = true;
        box->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(box));
        c.act(*box);
        // Has to be read before the fallback click, which closes the box as well.
        closedByAct = !box->isVisible();
        if (!closedByAct) {
            QPushButton* answer = buttonWithText(
                *box, c.fallback == MessageAnswer::Yes ? QStringLiteral("&Ja") : QStringLiteral("&Nein"));
            ASSERT_NE(answer, nullptr);
            answer->click();
        }
    });
    const MessageAnswer answer
        = showMessageBox(nullptr, QStringLiteral("Text"), QStringLiteral("Titel"), c.buttons);
    // Without this, a lambda that never got hold of the box could go unnoticed.
    ASSERT_TRUE(ran);
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(closedByAct, c.closedByAct);
}

INSTANTIATE_TEST_SUITE_P(Ways, RealMessageBox,
    ::testing::Values(BoxCase { "OkTakesEscape", MessageButtons::Ok,
                          [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }, MessageAnswer::Yes,
                          MessageAnswer::Ok, true },
        BoxCase { "YesNoIgnoresEscape", MessageButtons::YesNo,
            [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }, MessageAnswer::Yes,
            MessageAnswer::Yes, false },
        BoxCase { "YesNoIgnoresTheCloseRequest", MessageButtons::YesNo, [](QMessageBox& b) { b.close(); },
            MessageAnswer::Yes, MessageAnswer::Yes, false },
        BoxCase { "YesNoHasNoCloseBox", MessageButtons::YesNo,
            [](QMessageBox& b) { EXPECT_FALSE(b.windowFlags().testFlag(Qt::WindowCloseButtonHint)); },
            MessageAnswer::Yes, MessageAnswer::Yes, false },
        BoxCase { "EnterIsYes", MessageButtons::YesNo,
            [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Return); }, MessageAnswer::No,
            MessageAnswer::Yes, true },
        BoxCase { "NeinIsNo", MessageButtons::YesNo,
            [](QMessageBox& b) { buttonWithText(b, QStringLiteral("&Nein"))->click(); }, MessageAnswer::Yes,
            MessageAnswer::No, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageBoxTest, CaptionAndText)
{
    QString caption;
    QString text;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    showMessageBox(nullptr, QStringLiteral("Datei fehlt"), QStringLiteral("Zumo"));
    EXPECT_EQ(caption, QStringLiteral("Zumo"));
    EXPECT_EQ(text, QStringLiteral("Datei fehlt"));
}

TEST(MessageBoxTest, StandsOverTheNearestVisibleWindow)
{
    QWidget window;
    window.show();
    // Never shown, so the request is expected to name its visible parent as owner.
    QWidget closedDialog(&window, Qt::Dialog);
    std::optional<MessageRequest> shown;
    setMessageBoxHandlerForTesting([&](const MessageRequest& request) {
        shown = request;
        return MessageAnswer::Ok;
    });
    showMessageBox(&closedDialog, QStringLiteral("Kann Bitmap-Datei nicht öffnen"));
    // Taken out before the assertions, because the handler refers to `shown` and a failed ASSERT
    // leaves the test at once.
    setMessageBoxHandlerForTesting({});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->owner, &window);
}
}
