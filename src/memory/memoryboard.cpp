// SPDX-License-Identifier: GPL-3.0-or-later
#include "memoryboard.h"

#include "exercise/randomsource.h"

#include <algorithm>

MemoryBoard::MemoryBoard(int row, Operation kind)
    : row(row)
    , kind(kind)
{
}

void MemoryBoard::Deal()
{
    for (int n = 1; n <= PairCount; ++n) {
        if (kind == Operation::Multiplication) {
            DealPair(std::to_string(n) + " X " + std::to_string(row), std::to_string(n * row), n * row);
        } else if (kind == Operation::Division) {
            DealPair(std::to_string(n * row) + " : " + std::to_string(row), std::to_string(n), n);
        }
    }
}

void MemoryBoard::DealPair(const std::string& taskText, const std::string& resultText, int value)
{
    int a = 0;
    int b = 0;
    do {
        a = RandomBelow(CardCount);
        b = RandomBelow(CardCount);
    } while (a == b || !cardText[a].empty() || !cardText[b].empty());
    cardText[a] = taskText;
    cardText[b] = resultText;
    cardValue[a] = value;
    cardValue[b] = value;
}

int MemoryBoard::CellAt(int x, int y)
{
    if (x < BoardLeft || y < BoardTop)
        return -1;
    const int c = (x - BoardLeft) / CellWidth;
    const int r = (y - BoardTop) / CellHeight;
    if (c >= Columns || r >= BoardRows)
        return -1;
    return Columns * r + c;
}

CellRect MemoryBoard::CellRectOf(int cell)
{
    const int c = cell % Columns;
    const int r = cell / Columns;
    const int left = BoardLeft + CellWidth * c;
    const int top = BoardTop + CellHeight * r;
    return { left, top, left + CellWidth, top + CellHeight };
}

TurnResult MemoryBoard::Turn(int cell)
{
    if (cell < 0 || cell >= CardCount || OpenCount >= 2 || cell == openCard[0] || cardText[cell].empty())
        return TurnResult::Refused;
    openCard[OpenCount] = cell;
    ++OpenCount;
    return TurnResult::Turned;
}

RevealOutcome MemoryBoard::Reveal()
{
    const RevealOutcome none { RevealResult::NothingToReveal, { -1, -1 } };
    if (OpenCount != 2)
        return none;
    RevealOutcome outcome { RevealResult::NoPair, openCard };
    if (cardValue[openCard[0]] == cardValue[openCard[1]]) {
        outcome.result = RevealResult::Pair;
        for (int cell : openCard) {
            cardText[cell].clear();
            removed[cell] = true;
        }
    }
    OpenCount = 0;
    openCard = { -1, -1 };
    return outcome;
}

bool MemoryBoard::Cleared() const
{
    return std::all_of(removed.begin(), removed.end(), [](bool r) { return r; });
}

std::string MemoryBoard::PictureKey(int count)
{
    return "memory" + std::to_string(RandomBelow(count) + 1);
}
