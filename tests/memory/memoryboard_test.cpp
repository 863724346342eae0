// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/randomsource.h"
#include "memory/memoryboard.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {
// Checks the memory board without a window: which cards a seed deals, how points map to cells, and
// how cards are turned, compared and removed. The random generator is shared state, so tests that
// need a known board seed it before deal(). Play then runs in rounds: turn() opens up to two
// cells, and reveal() either removes a pair or closes both cards again. Tests find cards by their
// text, which a removed card no longer has.
struct DealCase {
    unsigned seed;
    int row;
    Operation operation;
    std::vector<std::string> cards; // in cell order
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DealCase. The card texts are left out to keep the test's parameter line short.
void PrintTo(const DealCase& c, std::ostream* os)
{
    *os << "seed " << c.seed << " row " << c.row << " operation " << int(c.operation);
}

class MemoryBoardDealTest : public testing::TestWithParam<DealCase> { };

TEST_P(MemoryBoardDealTest, FixedSeedGivesTheBoard)
{
    const DealCase& c = GetParam();
    // Seeding comes before deal(), which draws from the shared generator; draws left over from
    // another test would otherwise change the order.
    seedRandom(c.seed);
    MemoryBoard board(c.row, c.operation);
    board.deal();
    std::vector<std::string> cards;
    for (int cell = 0; cell < MemoryBoard::CardCount; ++cell)
        cards.push_back(board.cardText(cell));
    EXPECT_EQ(cards, c.cards);
}

// Checks the rules of a deal independently of the listed order, so a wrong table and a wrong deal
// can be told apart.
TEST_P(MemoryBoardDealTest, EveryCellHoldsOneCardAndEqualValuesAreExactlyTheTenPairs)
{
    const DealCase& c = GetParam();
    seedRandom(c.seed);
    MemoryBoard board(c.row, c.operation);
    board.deal();
    std::multiset<int> values;
    for (int cell = 0; cell < MemoryBoard::CardCount; ++cell) {
        const std::string& text = board.cardText(cell);
        // An assertion that stops the test, because std::stoi throws on an empty text.
        ASSERT_FALSE(text.empty()) << cell;
        EXPECT_LE(text.size(), 9u) << "fits the 10-character card";
        // The separator tells the two sorts apart. std::stoi stops at the first space, so in row 7
        // "8 X 7" gives 8 and the value 8 * 7 = 56, while in row 99 "594 : 99" gives 594 / 99 = 6.
        const bool task
            = text.find(c.operation == Operation::Multiplication ? " X " : " : ") != std::string::npos;
        // A result card's value is its number; a task card's the number it asks for.
        if (!task)
            EXPECT_EQ(board.cardValue(cell), std::stoi(text)) << text;
        else if (c.operation == Operation::Multiplication)
            EXPECT_EQ(board.cardValue(cell), std::stoi(text) * c.row) << text;
        else
            EXPECT_EQ(board.cardValue(cell), std::stoi(text) / c.row) << text;
        values.insert(board.cardValue(cell));
    }
    for (int value : values)
        EXPECT_EQ(values.count(value), 2u) << value;
    // Ten distinct values, each counted twice above, account for all twenty cells.
    EXPECT_EQ(std::set<int>(values.begin(), values.end()).size(), 10u);
}

// Row 99 gives the longest texts, such as "990 : 99" with 8 characters. Seed 70000 deals as 70000
// - 65536 = 4464 would.
INSTANTIATE_TEST_SUITE_P(Seeds, MemoryBoardDealTest,
    testing::Values(DealCase { 0, 7, Operation::Multiplication,
                        { "1 X 7", "8 X 7", "35", "3 X 7", "2 X 7", "28", "7", "63", "5 X 7", "56", "14",
                            "42", "70", "6 X 7", "21", "7 X 7", "49", "10 X 7", "4 X 7", "9 X 7" } },
        DealCase { 12345, 7, Operation::Division,
            { "56 : 7", "5", "49 : 7", "35 : 7", "63 : 7", "10", "14 : 7", "6", "4", "7 : 7", "3", "7", "9",
                "21 : 7", "2", "1", "28 : 7", "8", "42 : 7", "70 : 7" } },
        DealCase { 65535, 99, Operation::Division,
            { "990 : 99", "594 : 99", "2", "693 : 99", "10", "5", "297 : 99", "3", "198 : 99", "7",
                "396 : 99", "4", "99 : 99", "1", "792 : 99", "8", "891 : 99", "9", "495 : 99", "6" } },
        // Only the low 16 bits of the seed count.
        DealCase { 70000, 3, Operation::Multiplication,
            { "21", "6 X 3", "30", "1 X 3", "24", "5 X 3", "8 X 3", "2 X 3", "3 X 3", "7 X 3", "27", "4 X 3",
                "3", "18", "12", "6", "10 X 3", "9 X 3", "15", "9" } }));

TEST(MemoryBoardTest, AnotherKindDealsNothingAndNothingTurns)
{
    seedRandom(1);
    MemoryBoard board(7, static_cast<Operation>(2));
    board.deal();
    for (int cell = 0; cell < MemoryBoard::CardCount; ++cell) {
        EXPECT_TRUE(board.cardText(cell).empty());
        EXPECT_EQ(board.turn(cell), TurnResult::Refused);
    }
    // An empty board has no pair left to find, yet it must not count as won.
    EXPECT_FALSE(board.cleared());
}

TEST(MemoryBoardTest, CellsTileTheBoardWithoutOverlap)
{
    struct Point {
        int x, y, cell;
    };
    // The points sit on both sides of the edges. Cell 0 ends at x = 19 + 83 = 102, so 103 is cell
    // 1. (200, 200) is column 181 / 84 = 2 and row 190 / 78 = 2, hence 2 * 5 + 2 = 12. Points just
    // left of or above the board need their own check, since -1 / 84 truncates to 0 and would look
    // like the first column.
    for (const Point p : { Point { 19, 10, 0 }, Point { 102, 87, 0 }, Point { 103, 10, 1 },
             Point { 19, 88, 5 }, Point { 438, 321, 19 }, Point { 439, 321, -1 }, Point { 438, 322, -1 },
             Point { 18, 50, -1 }, Point { 50, 9, -1 }, Point { 200, 200, 12 }, Point { -5, -5, -1 } })
        EXPECT_EQ(MemoryBoard::cellAt(p.x, p.y), p.cell) << p.x << "," << p.y;
    // Cell 19 is column 4 of row 3. Right and bottom are exclusive: 355 + 84 = 439 and 244 + 78 =
    // 322.
    const CellRect last = MemoryBoard::cellRectOf(19);
    EXPECT_EQ(last.left, 19 + 4 * 84);
    EXPECT_EQ(last.top, 10 + 3 * 78);
    EXPECT_EQ(last.right, 439);
    EXPECT_EQ(last.bottom, 322);
    for (int cell = 0; cell < MemoryBoard::CardCount; ++cell) {
        const CellRect r = MemoryBoard::cellRectOf(cell);
        EXPECT_EQ(MemoryBoard::cellAt(r.left, r.top), cell);
        EXPECT_EQ(MemoryBoard::cellAt(r.right - 1, r.bottom - 1), cell);
    }
}

// Row 7 multiplication dealt from seed 0 (see the table above).
class MemoryBoardPlayTest : public testing::Test {
protected:
    // The board member is constructed before this runs, so the seed has to be set between
    // construction and deal().
    void SetUp() override
    {
        seedRandom(0);
        board.deal();
    }
    // Gives -1 for a text that is not on the board. That includes removed cards, so a cell needed
    // after reveal() must be looked up before it.
    int cellOf(const std::string& text) const
    {
        for (int cell = 0; cell < MemoryBoard::CardCount; ++cell) {
            if (board.cardText(cell) == text)
                return cell;
        }
        return -1;
    }
    MemoryBoard board { 7, Operation::Multiplication };
};

TEST_F(MemoryBoardPlayTest, TaskAndResultOfOnePairAreRemoved)
{
    const int task = cellOf("3 X 7");
    const int result = cellOf("21");
    EXPECT_EQ(board.turn(task), TurnResult::Turned);
    EXPECT_FALSE(board.twoOpen());
    EXPECT_EQ(board.turn(result), TurnResult::Turned);
    EXPECT_TRUE(board.twoOpen());
    EXPECT_EQ(board.openCard(0), task);
    EXPECT_EQ(board.openCard(1), result);
    const RevealOutcome outcome = board.reveal();
    EXPECT_EQ(outcome.result, RevealResult::Pair);
    // The extra parentheses keep the comma in the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ(outcome.cells, (std::array<int, 2> { task, result }));
    EXPECT_TRUE(board.cardText(task).empty());
    EXPECT_TRUE(board.removed(task));
    EXPECT_TRUE(board.removed(result));
    EXPECT_EQ(board.openCount(), 0);
    EXPECT_EQ(board.openCard(0), -1);
    EXPECT_EQ(board.openCard(1), -1);
    EXPECT_EQ(board.turn(task), TurnResult::Refused) << "a removed card stays removed";
}

TEST_F(MemoryBoardPlayTest, CardsThatDoNotPairAreTurnedBackAndStayInPlay)
{
    struct Miss {
        const char* first;
        const char* second;
    };
    // Two tasks, two results, a task with a wrong result, and a result turned before a wrong task.
    for (const Miss m :
        { Miss { "3 X 7", "4 X 7" }, Miss { "21", "28" }, Miss { "3 X 7", "28" }, Miss { "70", "1 X 7" } }) {
        const int first = cellOf(m.first);
        const int second = cellOf(m.second);
        ASSERT_EQ(board.turn(first), TurnResult::Turned);
        ASSERT_EQ(board.turn(second), TurnResult::Turned);
        const RevealOutcome outcome = board.reveal();
        EXPECT_EQ(outcome.result, RevealResult::NoPair) << m.first << " " << m.second;
        EXPECT_EQ(outcome.cells, (std::array<int, 2> { first, second }));
        EXPECT_EQ(board.cardText(first), m.first);
        EXPECT_FALSE(board.removed(first));
        EXPECT_EQ(board.openCount(), 0);
        EXPECT_EQ(board.turn(first), TurnResult::Turned) << "can be turned again";
        board.reveal();
        EXPECT_EQ(board.openCount(), 1) << "one open card is not revealed";
        // Closes the card left open above. Otherwise the next round's first card would become the
        // second one and its own second card would be refused.
        board.turn(second);
        board.reveal();
    }
}

TEST_F(MemoryBoardPlayTest, TurnIsRefusedForTheOpenCardAThirdCardAndRemovedCards)
{
    const int first = cellOf("3 X 7");
    ASSERT_EQ(board.turn(first), TurnResult::Turned);
    EXPECT_EQ(board.turn(first), TurnResult::Refused) << "the face-up card is not the second card";
    EXPECT_EQ(board.openCount(), 1);
    ASSERT_EQ(board.turn(cellOf("21")), TurnResult::Turned);
    EXPECT_EQ(board.turn(cellOf("70")), TurnResult::Refused) << "a third card";
    // The refused card must not have replaced the second open card.
    EXPECT_EQ(board.openCard(1), cellOf("21"));
    board.reveal();
    // The reveal removed the pair 3 X 7 and 21, so this refusal is for a removed card, not an open
    // one.
    EXPECT_EQ(board.turn(first), TurnResult::Refused);
    EXPECT_EQ(board.openCount(), 0);
    // The first index below and the first above the valid range 0 to 19.
    for (int cell : { -1, MemoryBoard::CardCount })
        EXPECT_EQ(board.turn(cell), TurnResult::Refused);
}

TEST_F(MemoryBoardPlayTest, RevealWithoutTwoOpenCardsDoesNothing)
{
    EXPECT_EQ(board.reveal().result, RevealResult::NothingToReveal);
    board.turn(cellOf("3 X 7"));
    EXPECT_EQ(board.reveal().result, RevealResult::NothingToReveal);
    EXPECT_EQ(board.openCard(0), cellOf("3 X 7"));
}

TEST_F(MemoryBoardPlayTest, TenPairsClearTheBoard)
{
    for (int n = 1; n <= 10; ++n) {
        // Checked before each pair, so nine removed pairs must not yet count as cleared.
        EXPECT_FALSE(board.cleared()) << n;
        const int task = cellOf(std::to_string(n) + " X 7");
        const int result = cellOf(std::to_string(7 * n));
        board.turn(task);
        board.turn(result);
        ASSERT_EQ(board.reveal().result, RevealResult::Pair) << n;
    }
    EXPECT_TRUE(board.cleared());
    for (int cell = 0; cell < MemoryBoard::CardCount; ++cell) {
        EXPECT_TRUE(board.removed(cell));
        EXPECT_EQ(board.turn(cell), TurnResult::Refused);
    }
}

TEST(MemoryBoardTest, PictureKeyFromTheCount)
{
    struct KeyCase {
        unsigned seed;
        int count;
        int number;
    };
    for (const KeyCase k : { KeyCase { 0, 0, 1 }, KeyCase { 0, 1, 1 }, KeyCase { 40000, 3, 3 },
             KeyCase { 65535, 3, 2 }, KeyCase { 1, 3, 1 } }) {
        // Seeding anew for each case keeps its number independent of the draws before it.
        seedRandom(k.seed);
        EXPECT_EQ(MemoryBoard::pictureNumber(k.count), k.number) << k.seed << " " << k.count;
    }
}
}
