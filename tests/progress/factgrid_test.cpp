// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive tools see of a fact grid: Qt's table of its model's cells,
// named by fact, described by state and history, the picked cell in focus.
#include "progress/factgrid.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {
constexpr auto Times = Operation::Multiplication;
constexpr auto Divide = Operation::Division;
// A fixed day, handed to the grid with the map, so that words such as "gestern" don't depend on
// the clock.
const QDate Today(2026, 5, 13);

// The map knows just this one fact, so other cells of a grid that gets it stay new. The figures
// come back in the spoken history: 5 answers, 3 right at once, 2400 ms as "2,4 s".
MasteryMap mapWithOneFact(const Fact& fact)
{
    FactSummary summary;
    summary.fact = fact;
    summary.state = FactState::Practise;
    summary.answerCount = 5;
    summary.rightFirstTryCount = 3;
    // Noon on 12 May, which reads as "gestern" when the grid is told that today is 13 May.
    summary.lastAnswer = QDateTime(Today.addDays(-1), QTime(12, 0));
    summary.meanMilliseconds = 2400;
    return MasteryMap({ summary }, {});
}
}

TEST(FactGridAccessibility, TheCellsAreATableNamedByFactAndDescribedByHistory)
{
    // Ten rows of ten numbers make 100 cells, ten rows of nine make 90. Row 7, number 8 is shown
    // as number times row in one table (8 × 7), but as product divided by row in the other (56 :
    // 7, with 8 the result).
    const struct {
        Operation operation;
        const char* table;
        int cells;
        const char* fact; // row 7, number 8
        const char* spoken;
        const char* first; // row 1, number 1
        const char* firstSpoken;
    } cases[] = {
        { Times, "Einmaleins", 100, "8 × 7", "8 mal 7", "1 × 1", "1 mal 1" },
        { Divide, "Teilen", 90, "56 : 7", "56 geteilt durch 7", "1 : 1", "1 geteilt durch 1" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // Built here but set further down, so the cell can first be read while the grid has no
        // map.
        const MasteryMap map = mapWithOneFact({ c.operation, 7, 8 });
        FactGrid grid(c.operation);
        grid.show();
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
        ASSERT_TRUE(table);
        EXPECT_EQ(table->role(), QAccessible::Table);
        EXPECT_EQ(table->text(QAccessible::Name), QString::fromUtf8(c.table));
        QAccessibleTableInterface* cells = table->tableInterface();
        ASSERT_TRUE(cells);
        // With ten rows checked next, the product fixes the columns too: 90 cells mean nine.
        EXPECT_EQ(cells->rowCount() * cells->columnCount(), c.cells);
        EXPECT_EQ(cells->rowCount(), 10);
        // An index outside the table gives null, not a neighbouring cell. The first column past
        // the end is 10 for 100 cells and 9 for 90.
        EXPECT_EQ(cells->cellAt(-1, 0), nullptr);
        EXPECT_EQ(cells->cellAt(10, 0), nullptr);
        EXPECT_EQ(cells->cellAt(0, c.cells / 10), nullptr);

        // Before a map is set every fact is new.
        QAccessibleInterface* cell = cells->cellAt(6, 7);
        // Cell indices count from zero, so (6, 7) is row 7, number 8, the fact the map holds.
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_EQ(cell->text(QAccessible::Name), QString::fromUtf8(c.spoken));
        EXPECT_EQ(cell->text(QAccessible::Description),
            QStringLiteral("neu. ") + QString::fromUtf8(c.fact) + QStringLiteral(": noch nie gefragt"));
        // The cell fetched before is read again afterwards: it must stay valid over the change and
        // take its text from the grid's present map.
        grid.setMap(map, Today);
        EXPECT_EQ(cell->text(QAccessible::Description),
            QStringLiteral("üben. ") + QString::fromUtf8(c.fact)
                + QStringLiteral(
                    ": 5-mal gefragt, zuletzt gestern, 3-mal richtig beim ersten Versuch, im Mittel 2,4 s"));
        // The map has no entry for row 1, number 1, so setting it must leave this cell new.
        EXPECT_EQ(cells->cellAt(0, 0)->text(QAccessible::Name), QString::fromUtf8(c.firstSpoken));
        EXPECT_EQ(cells->cellAt(0, 0)->text(QAccessible::Description),
            QStringLiteral("neu. ") + QString::fromUtf8(c.first) + QStringLiteral(": noch nie gefragt"));

        // The same cell each time it is asked for, in its painted place,
        // under the headings of its row and number.
        EXPECT_EQ(cells->cellAt(6, 7), cell);
        EXPECT_EQ(cell->parent(), table);
        // Goes through the child index and back, without assuming which index the cell has among
        // the table's children.
        EXPECT_EQ(table->child(table->indexOfChild(cell)), cell);
        QAccessibleTableCellInterface* place = cell->tableCellInterface();
        ASSERT_TRUE(place);
        EXPECT_EQ(place->rowIndex(), 6);
        EXPECT_EQ(place->columnIndex(), 7);
        // The size is asserted before the first element is taken, as an index into an empty list
        // would be out of bounds.
        ASSERT_EQ(place->rowHeaderCells().size(), 1);
        EXPECT_EQ(place->rowHeaderCells()[0]->text(QAccessible::Name), QStringLiteral("7"));
        ASSERT_EQ(place->columnHeaderCells().size(), 1);
        EXPECT_EQ(place->columnHeaderCells()[0]->text(QAccessible::Name), QStringLiteral("8"));
        // cellRect counts row and number from one, so this is the cell at (6, 7). It answers in
        // the grid's coordinates, while accessible rectangles are on the screen, hence
        // mapToGlobal.
        const QRect painted = grid.cellRect(7, 8);
        EXPECT_EQ(cell->rect(), QRect(grid.mapToGlobal(painted.topLeft()), painted.size()));
        const QPoint centre = grid.mapToGlobal(painted.center());
        EXPECT_EQ(table->childAt(centre.x(), centre.y()), cell);
        const QPoint header = grid.mapToGlobal(QPoint(2, 2));
        EXPECT_EQ(table->childAt(header.x(), header.y()), nullptr) << "the number headings are no cells";
    }
}

TEST(FactGridAccessibility, ThePickedCellIsTheFocusedOne)
{
    const MasteryMap map = mapWithOneFact({ Times, 2, 3 });
    FactGrid grid(Times);
    grid.setMap(map, Today);
    grid.show();
    grid.activateWindow();
    // A widget has the keyboard focus only while its window is active, so the focus checks must
    // wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    // Showing and activating the window may already have focused the grid; clearing it gives a
    // known start.
    grid.clearFocus();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->focusChild(), nullptr) << "no focus, no focused cell";

    grid.setFocus();
    // The pick starts at row 1, number 1. One step down and two to the right lead to row 2, number
    // 3, the fact in the map.
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Right);
    QTest::keyClick(&grid, Qt::Key_Right);

    ASSERT_TRUE(grid.hasFocus());
    QAccessibleInterface* focused = table->focusChild();
    ASSERT_TRUE(focused);
    EXPECT_EQ(focused->text(QAccessible::Name), QStringLiteral("3 mal 2"));
    EXPECT_TRUE(focused->state().focused);
    EXPECT_TRUE(focused->state().selected);
    EXPECT_TRUE(
        focused->text(QAccessible::Description).startsWith(QStringLiteral("üben. 3 × 2: 5-mal gefragt")));
    // The cell the pick started from must have given up both states.
    QAccessibleInterface* first = table->tableInterface()->cellAt(0, 0);
    EXPECT_FALSE(first->state().focused);
    EXPECT_FALSE(first->state().selected);
    // Focus and selection part here: the first follows the keyboard focus of the widget, the
    // second the pick, which outlasts it.
    grid.clearFocus();
    EXPECT_EQ(table->focusChild(), nullptr);
    EXPECT_FALSE(focused->state().focused);
    EXPECT_TRUE(focused->state().selected) << "still the picked one";
}

TEST(FactGrid, TheArrowsHomeAndEndMoveThePickWithinTheGridAndOtherKeysGoOn)
{
    const struct {
        const char* keys;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> presses;
        int row, number; // picked from row 5, number 5 of the Teilen grid
        // True if the grid leaves a press unaccepted, so that it can go on to a parent widget.
        bool passedOn;
    } cases[] = {
        { "Right Down", { { Qt::Key_Right, {} }, { Qt::Key_Down, {} } }, 6, 6, false },
        { "Left Up", { { Qt::Key_Left, {} }, { Qt::Key_Up, {} } }, 4, 4, false },
        { "Home", { { Qt::Key_Home, {} } }, 5, 1, false },
        { "End", { { Qt::Key_End, {} } }, 5, 9, false },
        { "Ctrl+Home stays in the row", { { Qt::Key_Home, Qt::ControlModifier } }, 5, 1, false },
        { "Ctrl+Right moves the pick", { { Qt::Key_Right, Qt::ControlModifier } }, 5, 6, false },
        { "PageDown", { { Qt::Key_PageDown, {} } }, 5, 5, true },
        { "a digit", { { Qt::Key_3, {} } }, 5, 5, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        FactGrid grid(Divide);
        grid.show();
        grid.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
        // The click sets the start, row 5, number 5, and gives the grid the focus. cellRect is in
        // the grid's coordinates but the event goes to the viewport, so the point is mapped.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
            grid.viewport()->mapFrom(&grid, grid.cellRect(5, 5).center()));
        ASSERT_TRUE(grid.hasFocus());
        std::vector<Fact> picked;
        // Connected after the click, so the list holds what the keys cause and not the starting
        // pick.
        QObject::connect(&grid, &FactGrid::factPicked, [&](const Fact& fact) { picked.push_back(fact); });
        bool passedOn = false;
        for (const auto& [key, modifiers] : c.presses) {
            // Sent by hand because QTest::keyClick doesn't tell whether the press was accepted. A
            // key event starts out accepted, so the widget has to ignore it to pass it on.
            QKeyEvent press(QEvent::KeyPress, key, modifiers);
            QApplication::sendEvent(&grid, &press);
            passedOn = passedOn || !press.isAccepted();
        }
        EXPECT_EQ(grid.pickedFact(), (Fact { Divide, c.row, c.number }));
        EXPECT_EQ(passedOn, c.passedOn);
        // Tested both ways: a key that moves the pick must signal it, and a key passed on must
        // not.
        EXPECT_EQ(picked.empty(), c.passedOn) << "a move tells the dialog";
    }
}

TEST(FactGrid, TheEdgesHoldThePickAndTheMousePicksWithoutTheKeyboard)
{
    FactGrid grid(Times);
    grid.show();
    grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
    EXPECT_EQ(grid.pickedFact(), (Fact { Times, 1, 1 })) << "the first cell at first";
    for (Qt::Key key : { Qt::Key_Left, Qt::Key_Up })
        QTest::keyClick(&grid, key);
    EXPECT_EQ(grid.pickedFact(), (Fact { Times, 1, 1 }));
    QTest::keyClick(&grid, Qt::Key_End);
    // Nine steps lead from row 1 to row 10; the other three push against the bottom edge, as the
    // Right below pushes against the right one.
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.pickedFact(), (Fact { Times, 10, 10 }));

    grid.clearFocus();
    // No button is pressed: moving over a cell is enough to pick it, and must not bring back the
    // focus cleared above.
    QTest::mouseMove(grid.viewport(), grid.viewport()->mapFrom(&grid, grid.cellRect(3, 4).center()));
    EXPECT_EQ(grid.pickedFact(), (Fact { Times, 3, 4 }));
    EXPECT_FALSE(grid.hasFocus());
    // The keyboard goes on from the cell the mouse picked.
    grid.setFocus();
    // From number 4 to 5 in row 3. Had the keys kept a place of their own, the pick would still be
    // in row 10.
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.pickedFact(), (Fact { Times, 3, 5 }));
}

TEST(FactGrid, ThePrintoutShowsTheWholeGridOnTheWindowColour)
{
    FactGrid grid(Times);
    grid.show();
    // As the map is printed: the widgets alone, on white paper.
    QImage paper(grid.size(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it needs a fill before anything is drawn.
    paper.fill(Qt::white);
    QPainter painter(&paper);
    // Without the DrawWindowBackground flag Qt leaves the widget's background out, so the window
    // colour must come from the grid's own painting.
    grid.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
    const QColor window = grid.palette().color(QPalette::Window);
    const int last = FactGrid::HeaderSize + 10 * FactGrid::CellSize;
    // The corner of the headings, the left edge beside the first row, and the far corner behind
    // ten cells.
    for (const QPoint point : { QPoint(2, 2), QPoint(1, FactGrid::HeaderSize + 1), QPoint(last, last) })
        EXPECT_EQ(paper.pixelColor(point), window) << point.x() << "," << point.y();
    // No map was set, so the cell has the colour of a new fact. Three pixels in keeps clear of its
    // edge.
    EXPECT_EQ(paper.pixelColor(grid.cellRect(7, 8).topLeft() + QPoint(3, 3)), stateColour(FactState::New));
}
