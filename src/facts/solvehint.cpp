// SPDX-License-Identifier: GPL-3.0-or-later
#include "facts/solvehint.h"

#include "facts/facttext.h"

namespace {
std::string number(long long n)
{
    return std::to_string(n);
}

// "m X row = m·row", as the solution table writes a product.
std::string times(int m, int row)
{
    return factText(Fact { Operation::Multiplication, row, m }, FactFormat::TableLine);
}

// A row of several digits: split into its tens (or hundreds ...) and the rest.
std::string largeRowHint(int m, int row)
{
    int place = 10;
    while (place * 10 <= row)
        place *= 10;
    const int high = row / place * place;
    const int low = row - high;
    const std::string result = number(static_cast<long long>(m) * row);
    if (low == 0) {
        // 6 X 300: 6 X 3, then the zeros of the row behind it.
        int zeros = 0;
        int digit = row;
        while (digit % 10 == 0) {
            digit /= 10;
            ++zeros;
        }
        const std::string zerosText = zeros == 1 ? "eine 0" : number(zeros) + " Nullen";
        return times(m, row) + ": " + times(m, digit) + ", " + zerosText + " dazu: " + result;
    }
    return times(m, row) + ": " + times(m, high) + ", " + times(m, low) + ", zusammen " + result;
}

std::string smallRowHint(int m, int row)
{
    const std::string task = times(m, row) + ": ";
    const std::string r = number(row);
    const std::string result = number(static_cast<long long>(m) * row);
    switch (m) {
    case 1:
        return task + "einmal die " + r + " ist " + r;
    case 2:
        return task + r + " + " + r + " = " + result;
    case 3:
        return task + times(2, row) + ", und " + r + " dazu ist " + result;
    case 4:
        return task + times(2, row) + ", verdoppelt " + result;
    case 5:
        return task + "die H\u00e4lfte von " + times(10, row);
    case 9:
        return task + times(10, row) + ", weniger " + r + " ist " + result;
    case 10:
        return task + "an die " + r + " eine 0 anh\u00e4ngen";
    default: // 6, 7, 8: five times the row and the rest
        return task + times(5, row) + ", " + times(m - 5, row) + ", zusammen " + result;
    }
}
}

std::string solveHint(const Fact& fact)
{
    if (fact.operation == Operation::Division)
        return factText(fact, FactFormat::Task) + number(fact.number) + ", denn "
            + times(fact.number, fact.row);
    if (fact.row >= 10 && fact.number < 10 && fact.number > 1)
        return largeRowHint(fact.number, fact.row);
    return smallRowHint(fact.number, fact.row);
}
