// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fontrequest.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {
// Checks that fontRequest returns fonts whose measured size matches the height and average
// character width asked for. FontCase rows feed two parameterised suites, one for normal weight
// and one for bold, which compare ascent plus descent and averageCharWidth with the request,
// allowing one pixel either way. They also compare the family the system really picked, so the
// results depend on the installed fonts. Two further checks cover how widths add up across joined
// strings and how the width request stretches text at a fixed height.
struct FontCase {
    const char* face;
    int height;
    int width;
    const char* resolvedFamily;
};

class FontRequestTest : public testing::TestWithParam<FontCase> { };

TEST_P(FontRequestTest, ResolvedMetricsMatchWithinAPixel)
{
    const FontCase& c = GetParam();
    const QFont font = fontRequest(QString::fromLatin1(c.face), c.height, c.width);
    const QFontMetrics metrics(font);
    EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(c.resolvedFamily));
    EXPECT_NEAR(metrics.ascent() + metrics.descent(), c.height, 1);
    EXPECT_NEAR(metrics.averageCharWidth(), c.width, 1);
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_FALSE(font.italic());
}

TEST_P(FontRequestTest, WidthsOfPartsAddUpToTheWidthOfTheWhole)
{
    const FontCase& c = GetParam();
    const QFontMetrics metrics(fontRequest(QString::fromLatin1(c.face), c.height, c.width));
    // Equality here is exact, unlike the one-pixel checks: the advance of "3 X 7 = " plus that of
    // "21" must equal the advance of "3 X 7 = 21". Rounding or kerning at the join would break it.
    for (const char* task : { "3 X 7 = ", "10 X 6 = ", "17 X 19 = ", "1000 : 125 = ", "Wer l\xc3\xa4" }) {
        const QString first = QString::fromUtf8(task);
        for (const QString& second : { QStringLiteral("21"), QStringLiteral("60"), QStringLiteral("323"),
                 QStringLiteral("8?"), QStringLiteral("cht?") })
            EXPECT_EQ(metrics.horizontalAdvance(first) + metrics.horizontalAdvance(second),
                metrics.horizontalAdvance(first + second))
                << task << second.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, FontRequestTest,
    testing::Values(FontCase { "Arial", 35, 25, "Liberation Sans" }, // task line
        FontCase { "Arial", 15, 12, "Liberation Sans" }, // praise line
        FontCase { "Arial", 20, 12, "Liberation Sans" }, // joke text
        FontCase { "DejaVu Sans", 35, 25, "DejaVu Sans" }, FontCase { "DejaVu Sans", 10, 4, "DejaVu Sans" },
        FontCase { "Liberation Serif", 20, 12, "Liberation Serif" }));

TEST(FontRequest, WiderRequestDrawsWiderTextAtTheSameHeight)
{
    const QFontMetrics narrow(fontRequest(QStringLiteral("Arial"), 35, 12));
    const QFontMetrics wide(fontRequest(QStringLiteral("Arial"), 35, 25));
    EXPECT_EQ(narrow.ascent() + narrow.descent(), wide.ascent() + wide.descent());
    // The product is taken before the integer division, so a narrow advance of 101 sets the bar at
    // 303 / 2 = 151.
    EXPECT_GT(wide.horizontalAdvance(QStringLiteral("3 X 7 = 21")),
        narrow.horizontalAdvance(QStringLiteral("3 X 7 = 21")) * 3 / 2);
}
}

namespace {
// Bold faces are wider; the width asked for is that of the bold face.
class BoldFontRequest : public testing::TestWithParam<FontCase> { };

TEST_P(BoldFontRequest, BoldMetricsMatchWithinAPixel)
{
    const FontCase& c = GetParam();
    const QFont font = fontRequest(QString::fromLatin1(c.face), c.height, c.width, QFont::Bold);
    const QFontMetrics metrics(font);
    EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(c.resolvedFamily));
    // QFontInfo describes the font actually matched, so a family without a bold face cannot pass
    // merely because bold was requested.
    EXPECT_TRUE(QFontInfo(font).bold());
    EXPECT_NEAR(metrics.ascent() + metrics.descent(), c.height, 1);
    EXPECT_NEAR(metrics.averageCharWidth(), c.width, 1);
}

INSTANTIATE_TEST_SUITE_P(Tables, BoldFontRequest,
    testing::Values(FontCase { "Arial", 20, 12, "Liberation Sans" }, // solution table
        FontCase { "Arial", 20, 8, "Liberation Sans" })); // memory cards
}
