// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/menuhintmodel.h"
#include "app/rowcommand.h"
#include "app/statustexts.h"

#include <QDate>
#include <QTime>
#include <gtest/gtest.h>

// Checks text and lookup functions by fixed input and expected result, without building a window.
// The status texts and captions are compared letter by letter, MenuHintModel is led through a
// sequence of popups opening and closing, and rowCommandFor() is held against a table of command
// numbers.
TEST(StatusTexts, TimeIsTwentyFourHoursZeroPadded)
{
    const struct {
        QTime time;
        const char* text;
    } cases[] = {
        { QTime(9, 5, 59), "09:05" },
        { QTime(23, 59, 59), "23:59" },
        { QTime(0, 0, 1), "00:00" },
        { QTime(12, 30), "12:30" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(timeText(c.time), QString::fromLatin1(c.text)) << c.text;
}

TEST(StatusTexts, DateHasLeadingBlankDayFirstAndColons)
{
    EXPECT_EQ(dateText(QDate(1995, 3, 7)), QStringLiteral(" 07:03:1995"));
    EXPECT_EQ(dateText(QDate(2024, 12, 31)), QStringLiteral(" 31:12:2024"));
    // A year of three digits shows that the year is padded to four places.
    EXPECT_EQ(dateText(QDate(987, 1, 1)), QStringLiteral(" 01:01:0987"));
}

TEST(MenuHintModel, HintsShowOnlyWhileTheMenuIsOpen)
{
    // One model serves the whole test, so each step starts from the state the steps before have
    // left.
    MenuHintModel model;
    EXPECT_FALSE(model.showsHint());

    // A popup just opened has only its title highlighted: an empty bar.
    model.popupShown();
    EXPECT_TRUE(model.showsHint());
    EXPECT_EQ(model.barText(), QString());
    model.highlight(QStringLiteral("Beispiel: 2 x 4 = 8"));
    EXPECT_TRUE(model.showsHint());
    EXPECT_EQ(model.barText(), QStringLiteral("Beispiel: 2 x 4 = 8"));

    // An item without a hint, a separator or a popup title: an empty bar, gadgets still hidden.
    model.highlight(QString());
    EXPECT_TRUE(model.showsHint());
    EXPECT_EQ(model.barText(), QString());

    // A sub-popup closing leaves its parent open.
    model.popupShown();
    model.highlight(QStringLiteral("Zahlenmemory 1x1"));
    model.popupHidden();
    // Two popups have been shown and one hidden, so one is still open.
    EXPECT_TRUE(model.showsHint());

    model.popupHidden();
    EXPECT_FALSE(model.showsHint());
    // Closing the last popup also takes the hint's text away.
    EXPECT_EQ(model.barText(), QString());

    // Hovering the menu bar with no popup open brings no empty bar; extra closes do not underflow.
    model.popupHidden();
    model.highlight(QString());
    EXPECT_FALSE(model.showsHint());
    model.popupShown();
    model.highlight(QString());
    // Had the extra close above brought a count down to -1, this popup would only raise it to 0
    // and the hint would stay hidden.
    EXPECT_TRUE(model.showsHint());
}

TEST(RowCommand, CommandsGiveKindRowAndOperation)
{
    // Up to 1029 the row is the command less 1009 (1016 gives 7), and from 1030 to 1039 the
    // command less 1029 (1039 gives 10). The numbers from 1040 to 1047 follow no such step and are
    // all listed. AnyRow and Memory come with row 11 for both operations.
    constexpr Operation Mul = Operation::Multiplication;
    constexpr Operation Div = Operation::Division;
    const struct {
        int command;
        RowCommandKind kind;
        int row;
        Operation operation;
    } cases[] = {
        { 1010, RowCommandKind::Multiplication, 1, Mul },
        { 1016, RowCommandKind::Multiplication, 7, Mul },
        { 1029, RowCommandKind::Multiplication, 20, Mul },
        { 1030, RowCommandKind::Division, 1, Div },
        { 1039, RowCommandKind::Division, 10, Div },
        { 1040, RowCommandKind::AnyRow, 11, Mul },
        { 1041, RowCommandKind::AnyRow, 11, Div },
        { 1042, RowCommandKind::Multiplication, 100, Mul },
        { 1043, RowCommandKind::Multiplication, 1000, Mul },
        { 1044, RowCommandKind::Memory, 11, Mul },
        { 1045, RowCommandKind::Division, 100, Div },
        { 1046, RowCommandKind::Division, 1000, Div },
        { 1047, RowCommandKind::Memory, 11, Div },
        { 1009, RowCommandKind::None, 0, Mul },
        { 1048, RowCommandKind::None, 0, Mul },
        { 9006, RowCommandKind::None, 0, Mul },
    };
    for (const auto& c : cases) {
        // The cast also lets numbers just outside the range through, 1009 and 1048, which must
        // give None with row 0 and multiplication.
        const RowCommand row = rowCommandFor(static_cast<Command>(c.command));
        EXPECT_EQ(row.kind, c.kind) << c.command;
        EXPECT_EQ(row.row, c.row) << c.command;
        EXPECT_EQ(row.operation, c.operation) << c.command;
    }
}

TEST(RowCommand, Captions)
{
    EXPECT_EQ(rowCaption(7), QStringLiteral("7-er-Reihe"));
    EXPECT_EQ(rowCaption(1000), QStringLiteral("1000-er-Reihe"));
    // This caption has no "-er-" between the number and the word, unlike the two above.
    EXPECT_EQ(anyRowCaption(25), QStringLiteral("25-Reihe"));
}
