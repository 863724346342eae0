// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer's requests: which lines are requests, which help page each
// asks for, and how lines are cut from the bytes as they arrive.
#include "app/helpviewer/helprequest.h"

#include <gtest/gtest.h>

// Checks the three steps a request passes through, each by itself on literal input.
// HelpRequestReader collects bytes and hands out lines, parseHelpRequest turns a line into a kind
// with perhaps a context number, and helpKeywordFor gives the keyword to look up.
TEST(HelpRequest, LinesAreParsedStrictly)
{
    using K = HelpRequestKind;
    // Blanks around the words and a carriage return at the end are tolerated; another case, a sign
    // or a further word is not. 99999999999 is all digits and still refused, being too large for
    // 32 bits.
    const struct {
        const char* line;
        std::optional<HelpRequest> request;
    } cases[] = {
        { "index", HelpRequest { K::Index } },
        { "helponhelp", HelpRequest { K::HelpOnHelp } },
        { "quit", HelpRequest { K::Quit } },
        { " manual ", HelpRequest { K::Manual } },
        { "context 117", HelpRequest { K::Context, 117 } },
        { "  context   3000 \r", HelpRequest { K::Context, 3000 } },
        { "context 0", HelpRequest { K::Context, 0 } },
        { "", std::nullopt },
        { "Index", std::nullopt },
        { "quit now", std::nullopt },
        { "manual /etc/passwd", std::nullopt },
        { "context", std::nullopt },
        { "context -5", std::nullopt },
        { "context +5", std::nullopt },
        { "context 12x", std::nullopt },
        { "context 99999999999", std::nullopt },
        { "context 1 2", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseHelpRequest(c.line), c.request) << '"' << c.line << '"';
}

TEST(HelpRequest, EachRequestNamesItsPage)
{
    using K = HelpRequestKind;
    EXPECT_EQ(helpKeywordFor({ K::Context, 1014 }), "1014");
    EXPECT_EQ(helpKeywordFor({ K::Context, 6 }), "6");
    EXPECT_EQ(helpKeywordFor({ K::Index }), "index");
    EXPECT_EQ(helpKeywordFor({ K::HelpOnHelp }), "helponhelp");
}

// An empty line comes out as an empty array, while nullopt means that no whole line is there yet.
// A caller that took the one for the other would stop too early.
TEST(HelpRequestReader, HandsOutWholeLinesOnly)
{
    HelpRequestReader reader;
    reader.append("cont");
    EXPECT_EQ(reader.nextLine(), std::nullopt);
    reader.append("ext 117\nindex\nqu");
    EXPECT_EQ(reader.nextLine(), QByteArray("context 117"));
    EXPECT_EQ(reader.nextLine(), QByteArray("index"));
    EXPECT_EQ(reader.nextLine(), std::nullopt);
    reader.append("it\n\n");
    EXPECT_EQ(reader.nextLine(), QByteArray("quit"));
    EXPECT_EQ(reader.nextLine(), QByteArray(""));
    EXPECT_EQ(reader.nextLine(), std::nullopt);
}

TEST(HelpRequestReader, DropsAnOverlongLineWholeAndGoesOn)
{
    HelpRequestReader reader;
    // Arriving in pieces: its start is dropped at once, its rest at its end.
    reader.append(QByteArray(300, 'x'));
    EXPECT_EQ(reader.nextLine(), std::nullopt);
    // The reader has to remember that it is inside a dropped line: "context 5" is the tail of the
    // 300 bytes, not a request.
    reader.append("context 5\nindex\n");
    EXPECT_EQ(reader.nextLine(), QByteArray("index"));
    // Arriving at once.
    reader.append(QByteArray(400, 'y') + "\nquit\n");
    EXPECT_EQ(reader.nextLine(), QByteArray("quit"));
    EXPECT_EQ(reader.nextLine(), std::nullopt);
}
