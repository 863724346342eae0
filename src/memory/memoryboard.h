// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The number memory game without a window. Twenty cells in 4 rows of 5 are
// dealt ten pairs from the program's random source: for each pair a task card
// ("3 X 7", "21 : 7") and its result card ("21", "3"), both with the pair's
// value. A click on a cell turns its card; with two cards face up the dialog
// waits, then reveal() removes a pair (its part of the hidden picture shows) or
// turns both back. The dialog only turns clicks into turn() calls and paints
// what the board holds.
#include "facts/fact.h"

#include <array>
#include <string>

// A cell's rectangle in client pixels; right and bottom are exclusive.
struct CellRect {
    int left;
    int top;
    int right;
    int bottom;
};

enum class TurnResult { Refused, Turned };
enum class RevealResult { NothingToReveal, Pair, NoPair };

struct RevealOutcome {
    RevealResult result;
    std::array<int, 2> cells; // the two cells that were face up, -1 when none
};

class MemoryBoard {
public:
    static constexpr int CardCount = 20;
    static constexpr int Columns = 5;
    static constexpr int BoardRows = 4;
    static constexpr int PairCount = 10;
    static constexpr int CellWidth = 84;
    static constexpr int CellHeight = 78;
    static constexpr int BoardLeft = 19;
    static constexpr int BoardTop = 10;

    // All cards empty and none open; nothing is drawn from the random source.
    MemoryBoard(int row, Operation operation);

    // Deals the ten pairs (multiplication or division; any other operation deals
    // nothing). Each pair draws two cells, the task card's first, and draws
    // both again until they are two different empty cells.
    void deal();

    // The cell under a client point, -1 outside the board.
    static int cellAt(int x, int y);
    static CellRect cellRectOf(int cell);

    // Turns the card of the cell face up: refused for a removed card, the card
    // already face up, or any card while two are face up.
    TurnResult turn(int cell);
    // Two cards are face up: the dialog waits, then calls reveal().
    bool twoOpen() const { return faceUpCount == 2; }
    // A pair is removed for good; two other cards are turned back. Either way
    // no card is face up afterwards.
    RevealOutcome reveal();

    int row() const { return boardRow; }
    Operation operation() const { return dealtOperation; }
    // Empty for a removed card (and for every card before the deal).
    const std::string& cardText(int cell) const { return cardTexts.at(cell); }
    int cardValue(int cell) const { return cardValues.at(cell); }
    // The part of the picture under the cell is uncovered.
    bool removed(int cell) const { return removedCards.at(cell); }
    int openCount() const { return faceUpCount; }
    // The face-up cells in the order they were turned; -1 for none.
    int openCard(int index) const { return openCards.at(index); }
    // Every pair is found: the whole picture shows.
    bool cleared() const;

    // Draws the number of the hidden picture from `count` pictures: 1 ..
    // count; 1 for no or one picture.
    static int pictureNumber(int count);

private:
    void dealPair(const std::string& taskText, const std::string& resultText, int value);

    int boardRow;
    Operation dealtOperation;
    std::array<std::string, CardCount> cardTexts;
    std::array<int, CardCount> cardValues {};
    std::array<bool, CardCount> removedCards {};
    int faceUpCount = 0;
    std::array<int, 2> openCards { -1, -1 };
};
