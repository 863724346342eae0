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

// Row or factor 1, 2 or 10: the plain rule, with the number it is applied to.
std::string plainRuleHint(int m, int row)
{
    const std::string task = times(m, row) + ": ";
    const std::string result = number(static_cast<long long>(m) * row);
    if (m == 1 || row == 1)
        return task + "Mal 1 bleibt die Zahl gleich";
    if (m == 10 || row == 10)
        return task + "Mal 10 kommt eine 0 dazu";
    return task + "das Doppelte von " + number(row == 2 ? m : row) + " ist " + result;
}

std::string smallRowHint(int m, int row)
{
    const std::string task = times(m, row) + ": ";
    const std::string r = number(row);
    const std::string result = number(static_cast<long long>(m) * row);
    switch (m) {
    case 3:
        return task + times(2, row) + ", und " + r + " dazu ist " + result;
    case 4:
        return task + times(2, row) + ", das Doppelte ist " + result;
    case 5:
        return task + times(10, row) + ", die H\u00e4lfte davon ist " + result;
    case 9:
        return task + times(10, row) + ", minus " + r + " ist " + result;
    default: // 6, 7, 8: five times the row and the rest
        return task + times(5, row) + ", " + times(m - 5, row) + ", zusammen " + result;
    }
}

bool hasPlainRule(int m, int row)
{
    return m == 1 || m == 2 || m == 10 || row == 1 || row == 2 || row == 10;
}
}

std::string solveHint(const Fact& fact)
{
    if (fact.operation == Operation::Division)
        return factText(fact, FactFormat::Task) + number(fact.number) + ", denn "
            + times(fact.number, fact.row);
    if (hasPlainRule(fact.number, fact.row))
        return plainRuleHint(fact.number, fact.row);
    if (fact.row > 10)
        return largeRowHint(fact.number, fact.row);
    return smallRowHint(fact.number, fact.row);
}
