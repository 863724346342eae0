// SPDX-License-Identifier: GPL-3.0-or-later
#include "facts/facttext.h"

namespace {
// Turns facts into text and signs into words. factText picks the sign for each format and lets
// joined() put it between the two numbers; longer formats call factText again for a shorter one
// and append to it. spokenSigns works the other way round, on finished text of any origin.
std::string joined(int first, const char* sign, int second)
{
    return std::to_string(first) + sign + std::to_string(second);
}
}

std::string factText(const Fact& fact, FactFormat format)
{
    const bool division = fact.operation == Operation::Division;
    // The row comes second in every format: row 7, number 8 gives 8 and 7 for multiplication, but
    // 56 and 7 for division.
    const int first = firstNumber(fact);
    switch (format) {
    case FactFormat::Task:
        return joined(first, division ? " / " : " X ", fact.row) + " = ";
    case FactFormat::Spoken:
        return factText(fact, FactFormat::Words) + " ist gleich ";
    case FactFormat::Card:
        return joined(first, division ? " : " : " X ", fact.row);
    case FactFormat::TableLine:
        return factText(fact, FactFormat::Card) + " = " + std::to_string(factResult(fact));
    case FactFormat::Map:
        return joined(first, division ? " : " : " \u00d7 ", fact.row);
    case FactFormat::Words:
        return joined(first, division ? " geteilt durch " : " mal ", fact.row);
    }
    // Reached only with a value outside the enumeration, as every format returns above.
    return {};
}

const char* operationWord(Operation operation)
{
    return operation == Operation::Division ? "geteilt" : "mal";
}

std::string spokenSigns(const std::string& text)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::string spoken;
    spoken.reserve(text.size() + 16);
    for (size_t at = 0; at < text.size(); ++at) {
        // The two length tests come first so that no index leaves the text. One digit on each side
        // is enough: in "12 X 7" the sign sees 2 and 7. In "Beispiel : 2 x 1" the colon has an l
        // before its blank and stays.
        const bool betweenNumbers = at >= 2 && at + 2 < text.size() && text[at - 1] == ' '
            && text[at + 1] == ' ' && isDigit(text[at - 2]) && isDigit(text[at + 2]);
        const char* word = nullptr;
        if (betweenNumbers) {
            switch (text[at]) {
            case 'X':
            case 'x':
                word = "mal";
                break;
            case '/':
            case ':':
                word = "geteilt durch";
                break;
            case '=':
                word = "ist gleich";
                break;
            default:
                break;
            }
        }
        if (word)
            spoken += word;
        else
            spoken += text[at];
    }
    return spoken;
}
