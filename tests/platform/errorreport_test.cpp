// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/errorreport.h"
#include "platform/errors.h"
#include "platform/messagebox.h"

#include <gtest/gtest.h>
#include <optional>

namespace {
// Checks how an exception becomes a message box and how its answer becomes the choice to go on or
// end. answer() installs a handler that keeps the request in shown and replies at once, so it must
// be called before the report. The handler points to the fixture, so TearDown removes it before
// the fixture goes.
class ErrorReportTest : public testing::Test {
protected:
    void answer(MessageAnswer answer)
    {
        setMessageBoxHandlerForTesting([this, answer](const MessageRequest& request) {
            shown = request;
            return answer;
        });
    }
    void TearDown() override { setMessageBoxHandlerForTesting({}); }

    std::optional<MessageRequest> shown;
};
}

TEST_F(ErrorReportTest, PlatformErrorsHaveTheirOwnCaption)
{
    answer(MessageAnswer::Yes);
    EXPECT_EQ(reportError(nullptr, BitmapError()), ErrorChoice::Continue);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, QStringLiteral("GDI-Dateilesefehler\nFortfahren?"));
    EXPECT_EQ(shown->caption, QStringLiteral("ObjectWindows-Exception"));
    EXPECT_EQ(shown->buttons, MessageButtons::YesNo);
    EXPECT_EQ(shown->icon, MessageIcon::Stop);
}

TEST_F(ErrorReportTest, OtherErrorsAreUnhandledExceptions)
{
    answer(MessageAnswer::No);
    EXPECT_EQ(reportError(nullptr, std::runtime_error("Zu wenig Speicher")), ErrorChoice::End);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, QStringLiteral("Zu wenig Speicher\nFortfahren?"));
    EXPECT_EQ(shown->caption, QStringLiteral("Nicht behandelte Exception"));
    EXPECT_EQ(shown->icon, MessageIcon::Stop);

    // Cleared so that the next check cannot pass on the first request. The handler answering No
    // stays installed.
    shown.reset();
    EXPECT_EQ(reportUnknownError(nullptr), ErrorChoice::End);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->caption, QStringLiteral("Nicht behandelte Exception"));
    EXPECT_TRUE(shown->text.endsWith(QStringLiteral("\nFortfahren?")));
}
