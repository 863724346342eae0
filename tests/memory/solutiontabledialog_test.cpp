// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory/solutiontabledialog.h"
#include "modalrun.h"
#include "platform/dialogtemplate.h"
#include "platform/errors.h"
#include "rewardfixture.h"
#include "ui/accessibletext.h"
#include "ui/iconbutton.h"

#include <QAccessible>
#include <QFile>
#include <QFontInfo>
#include <QTest>

namespace {
// Checks the help dialog that lists the ten multiplications or divisions of one row over a
// picture. The fixture writes hilfe.bmp under a relative name, and create() gives no dialog when
// that picture is damaged or absent, so the tests assert the pointer before they use it. What is
// drawn is judged from a grabbed image by counting pure green pixels, the colour of the table's
// lines. Spoken text, geometry and the result of each way to close the dialog are checked through
// its own accessors and Qt's accessibility interface.
struct LineCase {
    int row;
    Operation operation;
    int i;
    const char* line;
};

TEST(SolutionTableDialogLines, TheTenLinesOfARow)
{
    // In a multiplication the counter i stands first and the row second. In a division the
    // dividend is i times the row, so i 3 in row 7 gives 21 : 7 = 3.
    for (const LineCase c : {
             LineCase { 7, Operation::Multiplication, 1, "1 X 7 = 7" },
             LineCase { 7, Operation::Multiplication, 10, "10 X 7 = 70" },
             LineCase { 12, Operation::Multiplication, 10, "10 X 12 = 120" },
             LineCase { 7, Operation::Division, 1, "7 : 7 = 1" },
             LineCase { 7, Operation::Division, 3, "21 : 7 = 3" },
             LineCase { 7, Operation::Division, 10, "70 : 7 = 10" },
             LineCase { 100, Operation::Division, 1, "100 : 100 = 1" },
             LineCase { 100, Operation::Division, 10, "1000 : 100 = 10" },
         })
        EXPECT_EQ(
            SolutionTableDialog::tableLine(Fact { c.operation, c.row, c.i }), QString::fromLatin1(c.line))
            << c.line;
}

class SolutionTableDialogTest : public RewardFixture {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest leave out the test body, so no test runs
        // without its picture.
        RewardFixture::SetUp();
        // Columns 0-9 red, 10-19 blue, the rest white.
        ASSERT_TRUE(stripes(250, 352, { 0xFF0000, 0x0000FF }).save(QStringLiteral("hilfe.bmp"), "BMP"));
    }
    // The mask drops the alpha byte. The match is exact, so blended pixels at the edge of smoothed
    // glyphs do not count.
    static bool isGreen(QRgb pixel) { return (pixel & 0xFFFFFF) == 0x00FF00; }
    // Pure green pixels in the band of rows [top, bottom), from column x0 on.
    static int greenIn(const QImage& image, int top, int bottom, int x0 = 0)
    {
        int count = 0;
        // The rows are not checked against the image, so bottom may be at most image.height(). An
        // x0 at or beyond the width counts nothing.
        for (int y = top; y < bottom; ++y) {
            for (int x = x0; x < image.width(); ++x)
                count += isGreen(image.pixel(x, y));
        }
        return count;
    }
};

TEST_F(SolutionTableDialogTest, CentredWithItsCaptionAndOneIconButton)
{
    const std::unique_ptr<SolutionTableDialog> created
        = SolutionTableDialog::create(nullptr, 7, Operation::Multiplication);
    ASSERT_TRUE(created);
    SolutionTableDialog& help = *created;
    help.show();
    EXPECT_EQ(help.windowTitle(), QStringLiteral("Hilfe"));
    // The size is given in dialog units and converted here too, so the test holds no pixel size of
    // its own.
    EXPECT_EQ(help.size(), dialogUnitsToPixels(QRect(0, 0, 135, 216)).size());
    const QSize outer = help.frameGeometry().size();
    // Centring counts the window frame, on a screen of 1024 x 768. The division drops a remainder:
    // an outer width of 401 would give x 311.
    EXPECT_EQ(help.frameGeometry().topLeft(), QPoint((1024 - outer.width()) / 2, (768 - outer.height()) / 2));
    auto* ok = qobject_cast<IconButton*>(help.control(1));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_EQ(ok->geometry(), dialogUnitsToPixels(QRect(40, 182, 51, 29)));
    // QFontInfo describes the font matched on this system, not merely the one asked for.
    EXPECT_TRUE(QFontInfo(help.tableFont()).bold());
}

TEST_F(SolutionTableDialogTest, PictureShiftedTenColumnsAndTenGreenLinesFrom90)
{
    const std::unique_ptr<SolutionTableDialog> created
        = SolutionTableDialog::create(nullptr, 7, Operation::Division);
    ASSERT_TRUE(created);
    SolutionTableDialog& help = *created;
    help.show();
    // Positions in the image equal positions in the dialog only at a device pixel ratio of 1,
    // which the fixed coordinates below rely on.
    const QImage image = help.grab().toImage();
    // Dialog column x shows picture column x + 10: columns 0 and 9 show the blue 10 and 19, column
    // 10 shows the white 20. Row 20 lies above the first line, so no text disturbs the colours.
    EXPECT_EQ(image.pixel(0, 20) & 0xFFFFFF, 0x0000FFu) << "the first ten columns are not shown";
    EXPECT_EQ(image.pixel(9, 20) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(image.pixel(10, 20) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(greenIn(image, 0, 90), 0) << "nothing above the first line";
    for (int i = 1; i <= 10; ++i)
        EXPECT_GT(greenIn(image, 90 + 20 * (i - 1), 90 + 20 * i), 20) << "line " << i;
    EXPECT_EQ(greenIn(image, 290, image.height()), 0) << "nothing below the tenth line";
    // All green minus the green from column 15 on leaves the green in columns 0 to 14.
    EXPECT_EQ(greenIn(image, 0, image.height()) - greenIn(image, 0, image.height(), 15), 0)
        << "the lines begin at x 15";
}

TEST_F(SolutionTableDialogTest, LongerRowsDrawWiderLines)
{
    // The last line of row 12 ("10 X 12 = 120") reaches further right than
    // that of row 1 ("10 X 1 = 10").
    const auto rightmostGreen = [](int row) {
        const std::unique_ptr<SolutionTableDialog> created
            = SolutionTableDialog::create(nullptr, row, Operation::Multiplication);
        // ASSERT_TRUE would return without a value, which a lambda returning int cannot do, hence
        // the check and the return by hand.
        EXPECT_TRUE(created);
        if (!created)
            return -1;
        SolutionTableDialog& help = *created;
        help.show();
        const QImage image = help.grab().toImage();
        int right = -1;
        // The band of the tenth line, which starts at 90 + 20 * 9 = 270. Without any green the
        // result stays -1.
        for (int y = 270; y < 290; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (isGreen(image.pixel(x, y)))
                    right = std::max(right, x);
            }
        }
        return right;
    };
    // The texts have 13 and 11 characters, and the two extra ones must add more than 20 pixels.
    EXPECT_GT(rightmostGreen(12), rightmostGreen(1) + 20);
}

TEST_F(SolutionTableDialogTest, ScreenReadersReadTheTableLineByLineThenOk)
{
    for (const Operation operation : { Operation::Multiplication, Operation::Division }) {
        const std::unique_ptr<SolutionTableDialog> created
            = SolutionTableDialog::create(nullptr, 7, operation);
        ASSERT_TRUE(created);
        SolutionTableDialog& help = *created;
        help.show();
        const QImage painted = help.grab().toImage();
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&help);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Hilfe"));
        // The dialog's readable children in their order: ten lines, then OK.
        QStringList names;
        // Children with other roles are passed over, so only what is read out counts towards the
        // order.
        for (int c = 0; c < window->childCount(); ++c) {
            QAccessibleInterface* child = window->child(c);
            if (child->role() == QAccessible::StaticText || child->role() == QAccessible::Button)
                names << child->text(QAccessible::Name);
        }
        // Fatal on a wrong count, because the fixed indexes below would otherwise run past the
        // list.
        ASSERT_EQ(names.size(), 11) << names.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(names[2],
            operation == Operation::Division ? QStringLiteral("21 geteilt durch 7 ist gleich 3")
                                             : QStringLiteral("3 mal 7 ist gleich 21"));
        EXPECT_EQ(names[9],
            operation == Operation::Division ? QStringLiteral("70 geteilt durch 7 ist gleich 10")
                                             : QStringLiteral("10 mal 7 ist gleich 70"));
        EXPECT_EQ(names[10], QStringLiteral("OK"));
        for (int i = 1; i <= 10; ++i) {
            QAccessibleInterface* line = QAccessible::queryAccessibleInterface(help.spokenLine(i));
            ASSERT_TRUE(line);
            EXPECT_EQ(line->role(), QAccessible::StaticText);
            EXPECT_EQ(line->text(QAccessible::Name), names[i - 1]);
            // Over its painted line, which lies wholly inside it.
            const QRect place = help.spokenLine(i)->geometry();
            EXPECT_EQ(place.topLeft(), SolutionTableDialog::linePos(i)) << i;
            // QRect's right() and bottom() are the last column and row inside, so + 1 gives the
            // first ones outside.
            EXPECT_EQ(greenIn(painted, place.top(), place.bottom() + 1, place.right() + 1), 0) << i;
            // Accessible rectangles are in screen coordinates, hence the mapping.
            EXPECT_EQ(line->rect().topLeft(), help.mapToGlobal(SolutionTableDialog::linePos(i))) << i;
            // Neither a stop for the Tab key nor in the way of the mouse.
            EXPECT_EQ(help.spokenLine(i)->focusPolicy(), Qt::NoFocus);
            EXPECT_TRUE(help.spokenLine(i)->testAttribute(Qt::WA_TransparentForMouseEvents));
        }
        // The stand-ins paint nothing over the table.
        for (int i = 1; i <= 10; ++i)
            help.spokenLine(i)->hide();
        EXPECT_EQ(help.grab().toImage(), painted);
    }
}

TEST_F(SolutionTableDialogTest, OkEscapeAndTheCloseBoxEndIt)
{
    struct Way {
        const char* name;
        std::function<void(SolutionTableDialog&)> act;
        int result;
    };
    for (const Way& way : {
             Way { "button", [](SolutionTableDialog& d) { QTest::mouseClick(d.control(1), Qt::LeftButton); },
                 1 },
             Way { "Enter", [](SolutionTableDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, 1 },
             Way { "Escape", [](SolutionTableDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 2 },
             Way { "close box", [](SolutionTableDialog& d) { d.close(); }, 2 },
         }) {
        // A new dialog for each way, so that no result is left over from the one before.
        const std::unique_ptr<SolutionTableDialog> created
            = SolutionTableDialog::create(nullptr, 7, Operation::Multiplication);
        ASSERT_TRUE(created);
        SolutionTableDialog& help = *created;
        // The result 1 is also the number of the OK button. Escape and the close box both give 2.
        EXPECT_EQ(runModal(help, [&] { way.act(help); }), way.result) << way.name;
    }
}

TEST_F(SolutionTableDialogTest, MissingOrDamagedPictureGivesNoDialog)
{
    QFile damaged(QStringLiteral("hilfe.bmp"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("BM and nothing else");
    // Closing flushes the bytes before create() reads the file. The signature BM is right, so a
    // check of the signature alone would not refuse it.
    damaged.close();
    EXPECT_EQ(SolutionTableDialog::create(nullptr, 7, Operation::Multiplication), nullptr);
    // Were the damaged file still there, the next check would pass without testing a missing one.
    ASSERT_TRUE(QFile::remove(QStringLiteral("hilfe.bmp")));
    EXPECT_EQ(SolutionTableDialog::create(nullptr, 7, Operation::Multiplication), nullptr);
}
}
