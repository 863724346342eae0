// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/randomsource.h"
#include "memory/cardcell.h"
#include "memory/memorygamedialog.h"
#include "memory/solutiontabledialog.h"
#include "modalrun.h"
#include "platform/clock.h"
#include "platform/dialogtemplate.h"
#include "platform/displaycolours.h"
#include "platform/errors.h"
#include "rewardfixture.h"
#include "settings/settings.h"
#include "ui/iconbutton.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <optional>
#include <stdexcept>

namespace {
// Row 7 multiplication as dealt when the clock's low 16 bits are 0.
const char* const SeedZeroBoard[20] = { "1 X 7", "8 X 7", "35", "3 X 7", "2 X 7", "28", "7", "63", "5 X 7",
    "56", "14", "42", "70", "6 X 7", "21", "7 X 7", "49", "10 X 7", "4 X 7", "9 X 7" };

// Each cell's part of the hidden picture has a colour of its own.
QRgb partColour(int cell)
{
    // Red follows the column and green the row. Cell 13 is column 3 of row 2, which gives (140,
    // 140, 200), so a part drawn in the wrong cell shows up as a wrong colour.
    return qRgb(20 + 40 * (cell % 5), 20 + 60 * (cell / 5), 200);
}

// Answers the solution table without a loop and notes what it showed.
class ScriptedDialogs : public DialogRunner {
public:
    // Stays empty until a solution table is run, which lets a test tell "not shown" from "shown
    // with wrong values".
    std::optional<std::pair<int, Operation>> helpShown;

    // Returns at once with 1 for any dialog, so a click on the help button comes back to the test
    // without user input. Row and kind are copied here, while the dialog is certain to exist.
    int run(QDialog& dialog) override
    {
        if (auto* help = dynamic_cast<SolutionTableDialog*>(&dialog))
            helpShown = { help->row(), help->operation() };
        return 1;
    }
};

// Gives each test a frozen clock and a full set of small picture and settings files, then drives a
// real dialog by clicks and keys. Results are read in two ways: from the board behind the dialog,
// and from the pixels of the grabbed window. Tests that need other files replace them before
// sevensGame(), since the game is built from what is on disk at that moment.
class MemoryGameDialogTest : public RewardFixture {
public:
    using RewardFixture::writeIni;

protected:
    void SetUp() override
    {
        RewardFixture::SetUp();
        // A multiple of 65536, so the low 16 bits are 0 and the deal matches SeedZeroBoard. The LL
        // suffix is needed because the product, 1638400000, is computed from a factor that should
        // not depend on the width of int.
        setClockForTesting([] { return QDateTime::fromSecsSinceEpoch(65536LL * 25000); });
        // The size of the whole board: 5 * 84 = 420 by 4 * 78 = 312.
        QImage picture(420, 312, QImage::Format_RGB32);
        for (int cell = 0; cell < 20; ++cell) {
            const CellRect r = MemoryBoard::cellRectOf(cell);
            // The board starts at (19, 10) in the dialog but the picture at (0, 0), hence the
            // shift. The temporary painter ends with this statement, so the picture is free to be
            // painted again and saved.
            QPainter(&picture).fillRect(QRect(r.left - 19, r.top - 10, 84, 78), QColor(partColour(cell)));
        }
        ASSERT_TRUE(picture.save(QStringLiteral("bild.bmp"), "BMP"));
        // White with a black square at its corner and black in the columns
        // that are cut off.
        QImage shape(165, 160, QImage::Format_RGB32);
        shape.fill(Qt::white);
        QPainter painter(&shape);
        painter.fillRect(0, 0, 10, 10, Qt::black);
        painter.fillRect(150, 0, 15, 160, Qt::black);
        // Ends painting before the save, since this painter would otherwise stay active on the
        // image until the end of the function.
        painter.end();
        ASSERT_TRUE(shape.save(QStringLiteral("shape.bmp"), "BMP"));
        ASSERT_TRUE(stripes(250, 352, { 0xFF0000 }).save(QStringLiteral("hilfe.bmp"), "BMP"));
        // One picture is announced, and the key memory1 names its file.
        writeIni(QStringLiteral("zumo.ini"), QStringLiteral("Memory"), QStringLiteral("Anzahl"),
            QStringLiteral("1"));
        writeIni(QStringLiteral("zumo.ini"), QStringLiteral("Memory"), QStringLiteral("memory1"),
            QStringLiteral("bild.bmp"));
    }
    // The game goes first, while the clock and the files it was made with are still in place. The
    // clock is shared by the whole test program, so the frozen time has to be taken back before
    // the next test.
    void TearDown() override
    {
        madeGame.reset();
        setClockForTesting({});
        RewardFixture::TearDown();
    }

    // The game of row 7 (multiplication) that most tests play; it replaces
    // the one made before. A game that cannot be made fails the test.
    MemoryGameDialog& sevensGame()
    {
        // The new game is made before the assignment destroys the old one. References from an
        // earlier call dangle afterwards, so a test must not keep them across a second call.
        // Failure has to throw because a reference is returned and there is nothing to refer to.
        madeGame = MemoryGameDialog::create(nullptr, Settings(), 7, Operation::Multiplication);
        if (!madeGame)
            throw std::runtime_error("the memory game of row 7 could not be made");
        return *madeGame;
    }

    // Gives -1 when no card in play has the text. Once a pair is removed its texts are gone, so
    // tests that come back to such a cell keep its number.
    static int cellOf(const MemoryGameDialog& game, const char* text)
    {
        for (int cell = 0; cell < 20; ++cell) {
            if (game.board().cardText(cell) == text)
                return cell;
        }
        return -1;
    }
    // For cell 0 this is ((19 + 103) / 2, (10 + 88) / 2) = (61, 49), in coordinates of the dialog.
    static QPoint centre(int cell)
    {
        const CellRect r = MemoryBoard::cellRectOf(cell);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // The click is sent to the dialog, not to a CardCell, so it also serves for points outside the
    // board.
    static void click(MemoryGameDialog& game, QPoint at) { QTest::mouseClick(&game, Qt::LeftButton, {}, at); }
    // Needs a card still in play; for a removed cell use centre() with the number noted earlier.
    static void click(MemoryGameDialog& game, const char* card) { click(game, centre(cellOf(game, card))); }

    // Pixels of the colour inside the cell, lines at its edges left out.
    static int countIn(const QImage& image, int cell, QRgb colour)
    {
        const CellRect r = MemoryBoard::cellRectOf(cell);
        int count = 0;
        // Leaving out 3 pixels on each side keeps grid lines and the focus frame out of the count.
        // A cell then has (84 - 6) * (78 - 6) = 5616 pixels to compare.
        for (int y = r.top + 3; y < r.bottom - 3; ++y) {
            // The mask drops the alpha byte, so only red, green and blue decide.
            for (int x = r.left + 3; x < r.right - 3; ++x)
                count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        }
        return count;
    }
    static bool faceUp(const QImage& image, int cell)
    {
        // The threshold asks for more than a few stray pixels while still accepting a short text
        // such as "7", whose glyph covers little of the cell.
        return countIn(image, cell, MemoryGameDialog::CardTextColour) > 20;
    }
    static bool uncovered(const QImage& image, int cell)
    {
        const CellRect r = MemoryBoard::cellRectOf(cell);
        // All 5616 inner pixels must match, so any rest of a card or its band makes this false.
        return countIn(image, cell, partColour(cell)) == (r.right - r.left - 6) * (r.bottom - r.top - 6);
    }

    // A key as the keyboard gives it: to the widget with the focus.
    static void key(Qt::Key key)
    {
        // Without a focused widget the key has no receiver. A failed assertion leaves just this
        // helper, and the calling test goes on with the failure recorded.
        ASSERT_TRUE(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), key);
    }
    // The arrow keys from the focused cell to the cell of the card.
    static void moveTo(MemoryGameDialog& game, const char* card)
    {
        // Walks along the row first and then along the column, so at most one loop of each pair
        // runs. From cell 13 to cell 3 that is no step sideways and two steps up; from 3 to 14 it
        // is one right and two down.
        const int target = cellOf(game, card);
        auto* focused = qobject_cast<CardCell*>(QApplication::focusWidget());
        ASSERT_TRUE(focused);
        const int from = focused->cell();
        for (int c = from % 5; c < target % 5; ++c)
            key(Qt::Key_Right);
        for (int c = from % 5; c > target % 5; --c)
            key(Qt::Key_Left);
        for (int r = from / 5; r < target / 5; ++r)
            key(Qt::Key_Down);
        for (int r = from / 5; r > target / 5; --r)
            key(Qt::Key_Up);
        // Catches a step that was swallowed or went too far before the caller presses a key on the
        // wrong card.
        ASSERT_EQ(QApplication::focusWidget(), game.cell(target));
    }
    // The cells that show the focus frame, from the window as drawn.
    static std::vector<int> framed(MemoryGameDialog& game)
    {
        const QImage image = game.grab().toImage();
        std::vector<int> framed;
        for (int cell = 0; cell < 20; ++cell) {
            const CellRect r = MemoryBoard::cellRectOf(cell);
            // Samples the left side and the bottom right corner, so a single pixel of that colour
            // is not taken for a frame. The colours are compared with their alpha byte.
            if (image.pixel(r.left + 1, r.top + 40) == CardCell::FrameColour
                && image.pixel(r.right - 2, r.bottom - 2) == CardCell::FrameColour)
                framed.push_back(cell);
        }
        return framed;
    }

public:
    // Public because the BadFiles lambdas call it from outside the class. ReadWrite keeps the
    // existing content, where WriteOnly alone would empty the file before its size is read. What
    // remains is the first half, so the file starts like a bitmap but ends too early.
    void putBroken(const QString& file)
    {
        QFile bmp(file);
        ASSERT_TRUE(bmp.open(QIODevice::ReadWrite));
        ASSERT_TRUE(bmp.resize(bmp.size() / 2));
    }

    // Owns the game handed out by sevensGame().
    std::unique_ptr<MemoryGameDialog> madeGame;
};

TEST_F(MemoryGameDialogTest, BuiltFromItsTemplateAtTheTemplatePlace)
{
    MemoryGameDialog& game = sevensGame();
    game.show();
    EXPECT_EQ(game.windowTitle(), QStringLiteral("Zahlenmemory"));
    EXPECT_EQ(game.size(), dialogUnitsToPixels(QRect(0, 0, 342, 205)).size());
    EXPECT_EQ(game.pos(), QPoint(dialogUnitsToPixelsX(6), dialogUnitsToPixelsY(15))) << "not centred";
    struct Button {
        int id;
        const char* label;
        QRect place;
    };
    for (const Button b :
        { Button { 1, "OK", QRect(269, 106, 63, 31) }, Button { 998, "Hilfe", QRect(269, 158, 63, 31) } }) {
        auto* button = qobject_cast<IconButton*>(game.control(b.id));
        // Stops here if the control is missing or of another class, since the next lines
        // dereference it.
        ASSERT_TRUE(button) << b.id;
        EXPECT_EQ(button->text(), QString::fromLatin1(b.label));
        EXPECT_EQ(button->geometry(), dialogUnitsToPixels(b.place));
        EXPECT_TRUE(button->isVisible());
    }
    const QImage image = game.grab().toImage();
    const QRgb background = game.palette().color(QPalette::Window).rgb();
    // Cell 0 starts at x = 19, so the edge line is one pixel to its left.
    EXPECT_NE(image.pixel(18, 200), background) << "the left edge of the board";
    // The second row starts at y = 10 + 78 = 88.
    EXPECT_NE(image.pixel(200, 88), background) << "the line between the first two rows";
    // The decoration is AND-copied at (440, 10) without its last 15 columns.
    EXPECT_EQ(image.pixel(445, 15) & 0xFFFFFF, 0u);
    // This is (5, 20) in the shape, which is white. ANDing with white leaves the background as it
    // was.
    EXPECT_EQ(image.pixel(445, 30), background);
    // Column 155 of the shape is black, so the background can show here only if the copy stopped
    // at 165 - 15 = 150 columns.
    EXPECT_EQ(image.pixel(440 + 155, 50), background);
}

// The picture draw and the deal use the same generator. The draw has to come first, from the state
// the test sets, and the clock must then seed the deal anew.
TEST_F(MemoryGameDialogTest, DealtFromTheClockAfterThePictureWasDrawn)
{
    for (int cell = 1; cell <= 3; ++cell)
        writeIni(QStringLiteral("zumo.ini"), QStringLiteral("Memory"), QStringLiteral("memory%1").arg(cell),
            QStringLiteral("bild%1.bmp").arg(cell));
    writeIni(
        QStringLiteral("zumo.ini"), QStringLiteral("Memory"), QStringLiteral("Anzahl"), QStringLiteral("3"));
    // Of the three files named in the settings just bild3.bmp exists, so drawing another number
    // could not give a working game.
    ASSERT_TRUE(QFile::copy(QStringLiteral("bild.bmp"), QStringLiteral("bild3.bmp")));
    // This state draws 3 of 3, whatever the clock says.
    seedRandom(40000);
    MemoryGameDialog& game = sevensGame();
    EXPECT_EQ(game.pictureFile(), QStringLiteral("bild3.bmp"));
    game.show();
    // The generator was set to 40000 above, yet the board is the one of seed 0, which shows that
    // the clock was used in between.
    for (int cell = 0; cell < 20; ++cell)
        EXPECT_EQ(game.board().cardText(cell), SeedZeroBoard[cell]) << cell;
}

TEST_F(MemoryGameDialogTest, APairIsUncoveredFromTheHiddenPicture)
{
    MemoryGameDialog& game = sevensGame();
    game.show();
    const int task = cellOf(game, "3 X 7");
    const int result = cellOf(game, "21");
    click(game, "3 X 7");
    QImage image = game.grab().toImage();
    EXPECT_TRUE(faceUp(image, task));
    EXPECT_FALSE(faceUp(image, result));
    // One open card has nothing to be compared with, so the wait starts with the second.
    EXPECT_FALSE(game.revealTimer().isActive());
    // The face stands on an opaque band of the active-border colour, which
    // the dialog's own face does not share.
    const QColor face = game.palette().color(QPalette::Window);
    const QColor band = activeBorderColour(face);
    EXPECT_NE(band.rgb(), face.rgb());
    // The band is counted because the text alone would also be visible if it were drawn straight
    // on the dialog's face.
    EXPECT_GT(countIn(image, task, band.rgb()), 100);
    EXPECT_EQ(countIn(image, result, band.rgb()), 0);

    click(game, "21");
    EXPECT_TRUE(faceUp(game.grab().toImage(), result));
    EXPECT_TRUE(game.revealTimer().isActive());
    EXPECT_EQ(game.revealTimer().interval(), 1000);

    // Called directly in place of waiting a second; it must also stop the running timer, or the
    // timer would fire again later.
    game.revealCards();
    image = game.grab().toImage();
    EXPECT_TRUE(uncovered(image, task));
    EXPECT_TRUE(uncovered(image, result));
    EXPECT_FALSE(game.revealTimer().isActive());
    // The part starts one pixel below the cell's top edge (under the grid
    // line, so it shows in the canvas).
    const CellRect r = MemoryBoard::cellRectOf(task);
    // Reads the canvas rather than the grabbed window, where the grid line lies over the row in
    // question.
    const QImage& canvas = game.dialogCanvas().image();
    EXPECT_NE(canvas.pixel(r.left + 40, r.top), partColour(task));
    EXPECT_EQ(canvas.pixel(r.left + 40, r.top + 1), partColour(task));
    // Bottom is exclusive, so this pixel already belongs to the row below. The part keeps its 78
    // lines and is moved down by one: for cell 3 it fills y = 11 to 88.
    EXPECT_EQ(canvas.pixel(r.left + 40, r.bottom), partColour(task));
    EXPECT_TRUE(game.board().removed(task));
}

TEST_F(MemoryGameDialogTest, CardsOfDifferentPairsAreBlankedAndPlayOn)
{
    struct Miss {
        const char* first;
        const char* second;
    };
    MemoryGameDialog& game = sevensGame();
    game.show();
    const QRgb band = activeBorderColour(game.palette().color(QPalette::Window)).rgb();
    // Two tasks, two results, and a result followed by a task that does not match it.
    for (const Miss m : { Miss { "3 X 7", "4 X 7" }, Miss { "21", "28" }, Miss { "70", "3 X 7" } }) {
        click(game, m.first);
        click(game, m.second);
        game.revealCards();
        const QImage image = game.grab().toImage();
        for (const char* card : { m.first, m.second }) {
            const int cell = cellOf(game, card);
            EXPECT_FALSE(faceUp(image, cell)) << card;
            // A miss must not let any of the hidden picture through.
            EXPECT_EQ(countIn(image, cell, partColour(cell)), 0) << card;
            // The band that covers the text runs across the whole cell.
            const CellRect r = MemoryBoard::cellRectOf(cell);
            const int middle = (r.top + r.bottom) / 2;
            for (int x = r.left + 3; x < r.right - 3; ++x)
                EXPECT_EQ(image.pixel(x, middle), band) << card << " at " << x;
        }
        // With no card open, the next round can start on the same cells.
        EXPECT_EQ(game.board().openCount(), 0);
    }
    click(game, "3 X 7");
    EXPECT_TRUE(faceUp(game.grab().toImage(), cellOf(game, "3 X 7"))) << "turned again";
}

TEST_F(MemoryGameDialogTest, ClicksThatTurnNothing)
{
    MemoryGameDialog& game = sevensGame();
    game.show();
    click(game, "3 X 7");
    click(game, "3 X 7");
    EXPECT_EQ(game.board().openCount(), 1) << "the face-up card is not the second card";
    EXPECT_FALSE(game.revealTimer().isActive());
    // The board ends before x = 439, so this point lies to its right; the next one lies above and
    // left of it.
    click(game, QPoint(450, 100));
    click(game, QPoint(10, 5));
    EXPECT_EQ(game.board().openCount(), 1) << "outside the board";

    click(game, "70");
    ASSERT_TRUE(game.revealTimer().isActive());
    // A third card turns nothing but starts the whole second anew; a click
    // outside the board does not. No events run meanwhile, so the timer
    // cannot fire while the time passes.
    // A coarse timer may end up to 5 % of its second away from it.
    QThread::msleep(600);
    const int leftBefore = game.revealTimer().remainingTime();
    // About 400 ms should be left, plus up to 50 ms for the coarse timer. If more is left, the
    // comparisons below would prove nothing.
    ASSERT_LE(leftBefore, 500);
    click(game, QPoint(450, 100));
    EXPECT_LE(game.revealTimer().remainingTime(), leftBefore);
    // The restart brings the time back to about 1000 ms, against some 400 + 300 = 700 ms asked for
    // below.
    click(game, "14");
    // Well above what was left, with room for a slow machine.
    EXPECT_GT(game.revealTimer().remainingTime(), leftBefore + 300);
    // With the timer stopped, a restart can be seen from isActive() alone, without measuring time.
    game.revealTimer().stop();
    click(game, QPoint(450, 100));
    EXPECT_FALSE(game.revealTimer().isActive());
    click(game, "14");
    EXPECT_TRUE(game.revealTimer().isActive());
    EXPECT_FALSE(faceUp(game.grab().toImage(), cellOf(game, "14")));
    // The refused third card must not take the place of the second.
    EXPECT_EQ(game.board().openCard(1), cellOf(game, "70"));
    game.revealCards();

    // A removed cell: nothing while no card is open, a new wait while two are.
    const int removed = cellOf(game, "4 X 7");
    click(game, "4 X 7");
    click(game, "28");
    game.revealCards();
    // Goes by the cell number, since the text "4 X 7" is no longer on the board.
    click(game, centre(removed));
    EXPECT_EQ(game.board().openCount(), 0);
    EXPECT_FALSE(game.revealTimer().isActive());
    click(game, "1 X 7");
    click(game, "2 X 7");
    // Stopped so that the click on the removed cell is what makes the timer active again.
    game.revealTimer().stop();
    click(game, centre(removed));
    EXPECT_TRUE(game.revealTimer().isActive());
}

TEST_F(MemoryGameDialogTest, TheTimerResolvesTheCards)
{
    MemoryGameDialog& game = sevensGame();
    game.show();
    // Relies on the clicks starting the timer with the interval it holds. With 0 it is due as soon
    // as events are processed, so the test does not wait a second.
    game.revealTimer().setInterval(0);
    click(game, "3 X 7");
    click(game, "21");
    QCoreApplication::processEvents();
    // "3 X 7" and "21" lie in the cells 3 and 14.
    EXPECT_TRUE(game.board().removed(3));
    EXPECT_TRUE(uncovered(game.grab().toImage(), 14));
    EXPECT_FALSE(game.revealTimer().isActive());
}

TEST_F(MemoryGameDialogTest, ARepaintKeepsUncoveredPartsAndOpenCards)
{
    MemoryGameDialog& game = sevensGame();
    game.show();
    click(game, "3 X 7");
    click(game, "21");
    game.revealCards();
    click(game, "70");
    const QImage before = game.grab().toImage();
    // Forces the canvas to be drawn again. Uncovered parts and the open card must then come from
    // the state of the game, as pixels left from earlier drawing would be lost.
    game.dialogCanvas().invalidate();
    const QImage after = game.grab().toImage();
    EXPECT_EQ(after, before);
    EXPECT_TRUE(uncovered(after, 3));
    EXPECT_TRUE(faceUp(after, cellOf(game, "70")));
}

TEST_F(MemoryGameDialogTest, TenPairsUncoverTheWholePictureAndTheGameStaysOpen)
{
    MemoryGameDialog& game = sevensGame();
    game.show();
    for (int n = 1; n <= 10; ++n) {
        // The temporary byte array lives until the end of the statement, so the pointer stays
        // valid for the whole click.
        click(game, QStringLiteral("%1 X 7").arg(n).toLatin1().constData());
        click(game, QString::number(7 * n).toLatin1().constData());
        game.revealCards();
    }
    EXPECT_TRUE(game.board().cleared());
    const QImage image = game.grab().toImage();
    for (int cell = 0; cell < 20; ++cell)
        EXPECT_TRUE(uncovered(image, cell)) << cell;
    EXPECT_TRUE(game.isVisible());
    // A click on a removed cell with no card open must not start a wait.
    click(game, centre(0));
    EXPECT_FALSE(game.revealTimer().isActive());
}

TEST_F(MemoryGameDialogTest, APictureSmallerThanTheBoardLeavesTheRestEmpty)
{
    // Replaces the picture before the game is made; it covers cell 0, part of its neighbours and
    // nothing further.
    QImage small(100, 100, QImage::Format_RGB32);
    small.fill(QColor(partColour(0)));
    ASSERT_TRUE(small.save(QStringLiteral("bild.bmp"), "BMP"));
    MemoryGameDialog& game = sevensGame();
    game.show();
    click(game, "4 X 7"); // cell 18
    click(game, "28"); // cell 5
    game.revealCards();
    const QImage image = game.grab().toImage();
    const QRgb background = game.palette().color(QPalette::Window).rgb();
    // Cell 18 is column 3 of row 3 and starts at (252, 234) within the picture area, beyond the
    // 100 by 100 pixels that exist.
    EXPECT_EQ(image.pixel(centre(18)), background);
    EXPECT_EQ(image.pixel(centre(5) - QPoint(0, 30)), partColour(0)) << "the part the picture has";
    EXPECT_EQ(image.pixel(centre(5) + QPoint(0, 30)), background);
}

TEST_F(MemoryGameDialogTest, HelpShowsTheTableOfTheGamesRowAndKind)
{
    for (const Operation kind : { Operation::Multiplication, Operation::Division }) {
        // Declared before the game, so it is destroyed after it, and new in each round, so a
        // result from the first kind cannot pass for the second.
        ScriptedDialogs dialogs;
        const std::unique_ptr<MemoryGameDialog> created
            = MemoryGameDialog::create(nullptr, Settings(), 12, kind, 5647, dialogs);
        ASSERT_TRUE(created);
        MemoryGameDialog& game = *created;
        game.show();
        QTest::mouseClick(game.control(998), Qt::LeftButton);
        // Reading an empty optional below would be undefined, so the test stops if the table was
        // not shown.
        ASSERT_TRUE(dialogs.helpShown);
        EXPECT_EQ(dialogs.helpShown->first, 12);
        EXPECT_EQ(dialogs.helpShown->second, kind);
        // Closing the help must not close the game, although the runner returned 1, which is also
        // the game's own result for OK.
        EXPECT_TRUE(game.isVisible());
    }
}

TEST_F(MemoryGameDialogTest, AnUnreadableHelpPictureEndsTheGameWithItsError)
{
    ASSERT_TRUE(QFile::remove(QStringLiteral("hilfe.bmp")));
    MemoryGameDialog& game = sevensGame();
    bool helpClicked = false;
    // Queued now but run by the loop inside exec(), because the click has to happen while the game
    // is modal.
    QTimer::singleShot(0, &game, [&] {
        helpClicked = true;
        QTest::mouseClick(game.control(998), Qt::LeftButton);
        // If the error did not end the game, this does, so that the test fails at EXPECT_THROW and
        // does not hang in exec().
        if (game.isVisible())
            game.done(-1);
    });
    EXPECT_THROW(game.exec(), BitmapError);
    // Makes sure the error came after the click and not from the start of the game.
    EXPECT_TRUE(helpClicked);
    EXPECT_FALSE(game.isVisible());
}

TEST_F(MemoryGameDialogTest, OkEscapeAndTheCloseBoxEndTheGame)
{
    struct Way {
        const char* name;
        std::function<void(MemoryGameDialog&)> act;
        int result;
    };
    // 1 is the result of OK and 2 that of cancelling. -1 is expected where the action must leave
    // the game open. Keys on a card are listed separately because the focused cell gets them
    // first: Escape has to pass through to the dialog, while Enter has to stay with the card.
    for (const Way& way : {
             Way { "OK", [](MemoryGameDialog& g) { QTest::mouseClick(g.control(1), Qt::LeftButton); }, 1 },
             Way { "Escape", [](MemoryGameDialog& g) { QTest::keyClick(&g, Qt::Key_Escape); }, 2 },
             Way { "close box", [](MemoryGameDialog& g) { g.close(); }, 2 },
             Way { "a click on the board", [](MemoryGameDialog& g) { click(g, centre(7)); }, -1 },
             Way { "Enter on OK", [](MemoryGameDialog& g) { QTest::keyClick(g.control(1), Qt::Key_Return); },
                 1 },
             Way { "Escape on a card",
                 [](MemoryGameDialog& g) {
                     g.cell(0)->setFocus();
                     QTest::keyClick(g.cell(0), Qt::Key_Escape);
                 },
                 2 },
             Way { "Enter on a card",
                 [](MemoryGameDialog& g) {
                     g.cell(0)->setFocus();
                     // The keypad's key is Key_Enter, a different code from the Key_Return used
                     // for OK above.
                     QTest::keyClick(g.cell(0), Qt::Key_Enter, Qt::KeypadModifier);
                 },
                 -1 },
         }) {
        // A new game for each way, as the one before may have been ended.
        MemoryGameDialog& game = sevensGame();
        EXPECT_EQ(runModal(game, [&] { way.act(game); }), way.result) << way.name;
    }
}

TEST_F(MemoryGameDialogTest, PlayedWithTheKeyboard)
{
    MemoryGameDialog& game = sevensGame();
    game.show();
    game.activateWindow();
    // Focus and Tab order work only in an active window, so nothing below is meaningful until
    // then.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&game));
    EXPECT_EQ(QApplication::focusWidget(), game.control(1)) << "OK has the focus at the start";
    EXPECT_EQ(framed(game), std::vector<int> {});

    // The board is the Tab stop after the buttons; the frame shows where the focus is.
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), game.control(998));
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), game.cell(0));
    EXPECT_EQ(framed(game), std::vector<int> { 0 });
    // One continuous walk from cell 0, each step starting where the last one ended. Up and Down
    // change the cell by 5, Left and Right by 1. At an edge the cell stays the same, so Right on
    // 19 and Down on 16 do not wrap around.
    const struct {
        Qt::Key key;
        int cell;
    } steps[] = {
        { Qt::Key_Left, 0 },
        { Qt::Key_Up, 0 }, // the frame stops at the edges
        { Qt::Key_Right, 1 },
        { Qt::Key_Down, 6 },
        { Qt::Key_Down, 11 },
        { Qt::Key_Down, 16 },
        { Qt::Key_Down, 16 },
        { Qt::Key_Right, 17 },
        { Qt::Key_Right, 18 },
        { Qt::Key_Right, 19 },
        { Qt::Key_Right, 19 },
        { Qt::Key_Up, 14 },
        { Qt::Key_Left, 13 },
    };
    for (const auto& step : steps) {
        key(step.key);
        EXPECT_EQ(QApplication::focusWidget(), game.cell(step.cell)) << step.cell;
    }
    // A single entry shows that the frame was taken away from all the cells passed on the way.
    EXPECT_EQ(framed(game), std::vector<int> { 13 });

    // Space and Enter turn the focused card, as a click would.
    moveTo(game, "3 X 7");
    key(Qt::Key_Space);
    EXPECT_TRUE(faceUp(game.dialogCanvas().image(), cellOf(game, "3 X 7")));
    key(Qt::Key_Space);
    // The second Space must be refused, or the card would be compared with itself.
    EXPECT_EQ(game.board().openCount(), 1) << "the face-up card does not count twice";
    moveTo(game, "21");
    key(Qt::Key_Return);
    EXPECT_TRUE(game.board().twoOpen());
    EXPECT_TRUE(game.revealTimer().isActive());
    EXPECT_TRUE(game.isVisible()) << "Enter on a card does not end the game";
    game.revealCards();
    EXPECT_TRUE(game.board().removed(3));
    EXPECT_TRUE(uncovered(game.dialogCanvas().image(), 14)) << "21";

    // Tab leaves the board at the cell it was left at and comes back to it.
    const int last = qobject_cast<CardCell*>(QApplication::focusWidget())->cell();
    // The Tab order is a ring of OK, Hilfe and the board as one stop, so leaving the board leads
    // back to OK.
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), game.control(1));
    // Going backwards from OK enters the board from its other side and still has to find the cell
    // left before, not cell 0.
    key(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), game.cell(last));
}

TEST_F(MemoryGameDialogTest, AssistiveToolsReadEachCard)
{
    MemoryGameDialog& game = sevensGame();
    game.show();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&game);
    // Looks the card up by its text on every call, so it works for cards still in play but not
    // after a pair is found.
    const auto card = [&](const char* text) {
        return QAccessible::queryAccessibleInterface(game.cell(cellOf(game, text)));
    };
    const auto name = [](QAccessibleInterface* object) { return object->text(QAccessible::Name); };
    for (int cell = 0; cell < 20; ++cell) {
        QAccessibleInterface* object = QAccessible::queryAccessibleInterface(game.cell(cell));
        ASSERT_TRUE(object);
        EXPECT_GE(window->indexOfChild(object), 0) << "reached from the dialog";
        EXPECT_EQ(object->role(), QAccessible::Button);
        EXPECT_EQ(name(object), QStringLiteral("verdeckt")) << cell;
        // Rows and columns are counted from 1 for the listener: cell 13 is "Zeile 3, Spalte 4".
        EXPECT_EQ(object->text(QAccessible::Description),
            QStringLiteral("Zeile %1, Spalte %2").arg(cell / 5 + 1).arg(cell % 5 + 1));
        // Accessible rectangles are in screen coordinates, hence the mapping from the dialog.
        EXPECT_TRUE(object->rect().contains(game.mapToGlobal(centre(cell))));
    }
    EXPECT_EQ(name(QAccessible::queryAccessibleInterface(game.control(998))), QStringLiteral("Hilfe"));

    click(game, "3 X 7");
    // The task is given in words, since the "X" on the card would be read as a letter.
    EXPECT_EQ(name(card("3 X 7")), QStringLiteral("3 mal 7"));
    EXPECT_EQ(name(card("21")), QStringLiteral("verdeckt"));
    // A screen reader's press turns the card.
    QAccessibleInterface* result = card("21");
    ASSERT_TRUE(result->actionInterface());
    result->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // It presses the button briefly, as a click would.
    EXPECT_TRUE(QTest::qWaitFor([&] { return game.board().openCount() == 2; }));
    EXPECT_EQ(name(result), QStringLiteral("21"));
    EXPECT_TRUE(game.board().twoOpen());
    game.revealCards();
    // Uses the interface fetched before the reveal, because "21" can no longer be found by its
    // text. Cell 3 below is "3 X 7", named by number for the same reason.
    EXPECT_EQ(name(result), QStringLiteral("gefunden"));
    EXPECT_EQ(name(QAccessible::queryAccessibleInterface(game.cell(3))), QStringLiteral("gefunden"));

    click(game, "1 X 7");
    click(game, "8 X 7");
    EXPECT_EQ(name(card("8 X 7")), QStringLiteral("8 mal 7"));
    game.revealCards();
    // After a miss the name has to go back as well, or a screen reader would give away a covered
    // card.
    EXPECT_EQ(name(card("1 X 7")), QStringLiteral("verdeckt"));
    EXPECT_EQ(name(card("8 X 7")), QStringLiteral("verdeckt"));
}

// One way to damage the files. The function gets the running test, so it can use the fixture's
// helpers.
struct BadFiles {
    const char* name;
    std::function<void(MemoryGameDialogTest&)> spoil;
};

// Adds the parameter through WithParamInterface, since TestWithParam would bring in a second
// testing::Test base beside that of the fixture.
class MemoryGameDialogBadFiles : public MemoryGameDialogTest,
                                 public testing::WithParamInterface<BadFiles> { };

TEST_P(MemoryGameDialogBadFiles, TheGameIsNotBuilt)
{
    // Runs after SetUp() has written a complete set of files and before the game is made, so each
    // case differs from a working game in one point.
    GetParam().spoil(*this);
    // Bad files must give a null pointer here, not an exception.
    EXPECT_EQ(MemoryGameDialog::create(nullptr, Settings(), 7, Operation::Multiplication), nullptr);
}

// The names become part of the test names, so they must be unique and hold just letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, MemoryGameDialogBadFiles,
    testing::Values(BadFiles { "NoMemorySection",
                        [](MemoryGameDialogTest&) {
                            ASSERT_TRUE(QFile::remove(IniFile::pathFor(QStringLiteral("zumo.ini"))));
                        } },
        BadFiles { "EmptyKey",
            [](MemoryGameDialogTest& t) {
                t.writeIni(QStringLiteral("zumo.ini"), QStringLiteral("Memory"), QStringLiteral("memory1"),
                    QString());
            } },
        BadFiles { "PictureMissing",
            [](MemoryGameDialogTest&) { ASSERT_TRUE(QFile::remove(QStringLiteral("bild.bmp"))); } },
        BadFiles {
            "PictureCutShort", [](MemoryGameDialogTest& t) { t.putBroken(QStringLiteral("bild.bmp")); } },
        BadFiles { "ShapeMissing",
            [](MemoryGameDialogTest&) { ASSERT_TRUE(QFile::remove(QStringLiteral("shape.bmp"))); } },
        BadFiles { "ShapeNotABitmap",
            [](MemoryGameDialogTest&) {
                QFile::remove(QStringLiteral("shape.bmp"));
                // The file exists and has the expected name but holds PNG data, so the content has
                // to be checked and not just the name.
                ASSERT_TRUE(QImage(20, 20, QImage::Format_RGB32).save(QStringLiteral("shape.bmp"), "PNG"));
            } }),
    [](const auto& info) { return std::string(info.param.name); });
}
