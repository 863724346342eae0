// SPDX-License-Identifier: GPL-3.0-or-later
#include "memoryboard.h"

#include "exercise/randomsource.h"
#include "facts/facttext.h"

#include <algorithm>

// Keeps the state of a memory game: deal() scatters task and result cards over random cells,
// turn() opens up to two of them, and reveal() compares these, removes a pair and closes the turn.
// An empty text marks a cell without a card, which both dealing and turning rely on.
MemoryBoard::MemoryBoard(int row, Operation operation)
    : boardRow(row)
    , dealtOperation(operation)
{
}

void MemoryBoard::deal()
{
    for (int n = 1; n <= PairCount; ++n) {
        if (dealtOperation == Operation::Multiplication || dealtOperation == Operation::Division) {
            const Fact fact { dealtOperation, boardRow, n };
            const int value = factResult(fact);
            dealPair(factText(fact, FactFormat::Card), std::to_string(value), value);
        }
    }
}

void MemoryBoard::dealPair(const std::string& taskText, const std::string& resultText, int value)
{
    int a = 0;
    int b = 0;
    // Both cells are drawn again if either is taken or they coincide, so the number of draws
    // varies. The loop ends only if at least two cells are still free.
    do {
        a = randomBelow(CardCount);
        b = randomBelow(CardCount);
    } while (a == b || !cardTexts[a].empty() || !cardTexts[b].empty());
    cardTexts[a] = taskText;
    cardTexts[b] = resultText;
    cardValues[a] = value;
    cardValues[b] = value;
}

int MemoryBoard::cellAt(int x, int y)
{
    // Must come before the division, which truncates towards zero: a point one pixel left of the
    // board would otherwise land in column 0.
    if (x < BoardLeft || y < BoardTop)
        return -1;
    const int c = (x - BoardLeft) / CellWidth;
    const int r = (y - BoardTop) / CellHeight;
    if (c >= Columns || r >= BoardRows)
        return -1;
    return Columns * r + c;
}

CellRect MemoryBoard::cellRectOf(int cell)
{
    const int c = cell % Columns;
    const int r = cell / Columns;
    const int left = BoardLeft + CellWidth * c;
    const int top = BoardTop + CellHeight * r;
    return { left, top, left + CellWidth, top + CellHeight };
}

TurnResult MemoryBoard::turn(int cell)
{
    // The range test guards the text lookup, and the limit of two guards the write to openCards
    // below. Comparing with openCards[0] stops one card from being turned twice and matched with
    // itself.
    if (cell < 0 || cell >= CardCount || faceUpCount >= 2 || cell == openCards[0] || cardTexts[cell].empty())
        return TurnResult::Refused;
    openCards[faceUpCount] = cell;
    ++faceUpCount;
    return TurnResult::Turned;
}

RevealOutcome MemoryBoard::reveal()
{
    const RevealOutcome none { RevealResult::NothingToReveal, { -1, -1 } };
    if (faceUpCount != 2)
        return none;
    // Takes the two cells now, because openCards is reset before the return.
    RevealOutcome outcome { RevealResult::NoPair, openCards };
    // Values are compared, not texts, so "3 X 7" matches "21".
    if (cardValues[openCards[0]] == cardValues[openCards[1]]) {
        outcome.result = RevealResult::Pair;
        for (int cell : openCards) {
            cardTexts[cell].clear();
            removedCards[cell] = true;
        }
    }
    faceUpCount = 0;
    openCards = { -1, -1 };
    return outcome;
}

bool MemoryBoard::cleared() const
{
    // Asks removedCards rather than the texts, since a cell that was never dealt has an empty text
    // too.
    return std::all_of(removedCards.begin(), removedCards.end(), [](bool r) { return r; });
}

int MemoryBoard::pictureNumber(int count)
{
    // Shifts the draw to 1..count; a count of 0 still gives 1.
    return randomBelow(count) + 1;
}
