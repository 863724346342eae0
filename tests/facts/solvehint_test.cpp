// SPDX-License-Identifier: GPL-3.0-or-later
#include "facts/solvehint.h"

#include "facts/facttext.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace {
// Checks the hints that explain a solution, first against fixed examples and then by recomputing
// the arithmetic in the hints for a wide range of facts. The sweeps read each hint back with
// regular expressions, turn the captured digits into numbers and compare them with the fact it was
// made from. One sweep checks the products, sums and final totals; the other sorts each hint into
// one of the known sentence forms and checks the step that form describes.
constexpr Operation Mul = Operation::Multiplication;
constexpr Operation Div = Operation::Division;

struct HintCase {
    Fact fact;
    const char* hint;
};

class SolveHintTable : public testing::TestWithParam<HintCase> { };

TEST_P(SolveHintTable, ShowsHowToFindTheFactFromOneTheChildKnows)
{
    EXPECT_EQ(solveHint(GetParam().fact), GetParam().hint);
}

// The examples also fix which rule wins when several would fit. 10 X 15 uses the rule for 10 and
// is not split into tens and units, 3 X 20 works through the zero and not through 2 X 20, and 8 X
// 2 doubles the 8 although the 2 is the row.
INSTANTIATE_TEST_SUITE_P(Facts, SolveHintTable,
    testing::Values(HintCase { { Mul, 7, 8 }, "8 X 7 = 56: 5 X 7 = 35, 3 X 7 = 21, zusammen 56" },
        HintCase { { Mul, 4, 6 }, "6 X 4 = 24: 5 X 4 = 20, 1 X 4 = 4, zusammen 24" },
        HintCase { { Mul, 7, 9 }, "9 X 7 = 63: 10 X 7 = 70, minus 7 ist 63" },
        HintCase { { Mul, 7, 5 }, "5 X 7 = 35: 10 X 7 = 70, die Hälfte davon ist 35" },
        HintCase { { Mul, 6, 4 }, "4 X 6 = 24: 2 X 6 = 12, das Doppelte ist 24" },
        HintCase { { Mul, 9, 3 }, "3 X 9 = 27: 2 X 9 = 18, und 9 dazu ist 27" },
        HintCase { { Mul, 3, 2 }, "2 X 3 = 6: das Doppelte von 3 ist 6" },
        HintCase { { Mul, 2, 8 }, "8 X 2 = 16: das Doppelte von 8 ist 16" },
        HintCase { { Mul, 13, 2 }, "2 X 13 = 26: das Doppelte von 13 ist 26" },
        HintCase { { Mul, 5, 1 }, "1 X 5 = 5: Mal 1 bleibt die Zahl gleich" },
        HintCase { { Mul, 1, 9 }, "9 X 1 = 9: Mal 1 bleibt die Zahl gleich" },
        HintCase { { Mul, 7, 10 }, "10 X 7 = 70: Mal 10 kommt eine 0 dazu" },
        HintCase { { Mul, 10, 6 }, "6 X 10 = 60: Mal 10 kommt eine 0 dazu" },
        HintCase { { Mul, 13, 6 }, "6 X 13 = 78: 6 X 10 = 60, 6 X 3 = 18, zusammen 78" },
        HintCase { { Mul, 20, 3 }, "3 X 20 = 60: 3 X 2 = 6, eine 0 dazu: 60" },
        HintCase { { Mul, 100, 7 }, "7 X 100 = 700: 7 X 1 = 7, 2 Nullen dazu: 700" },
        HintCase { { Mul, 1000, 4 }, "4 X 1000 = 4000: 4 X 1 = 4, 3 Nullen dazu: 4000" },
        HintCase { { Mul, 15, 10 }, "10 X 15 = 150: Mal 10 kommt eine 0 dazu" },
        HintCase { { Mul, 12, 1 }, "1 X 12 = 12: Mal 1 bleibt die Zahl gleich" },
        HintCase { { Div, 7, 8 }, "56 / 7 = 8, denn 8 X 7 = 56" },
        HintCase { { Div, 1000, 9 }, "9000 / 1000 = 9, denn 9 X 1000 = 9000" }));

// Every product a hint names ("a X b = c", "a + a = c") is right, and every
// result it ends with ("zusammen c", "ist c", "verdoppelt c", ": c") is the
// task's, for every fact a run can pose.
TEST(SolveHint, EveryHintsArithmeticIsRight)
{
    const std::regex product("(\\d+) X (\\d+) = (\\d+)");
    const std::regex sum("(\\d+) \\+ (\\d+) = (\\d+)");
    // Anchored at the end, so a result in the middle of a hint is not taken for the final one. The
    // colon after "dazu" keeps out the rule "Mal 10 kommt eine 0 dazu", which ends without a
    // number.
    const std::regex total("(?:zusammen|ist|dazu:) (\\d+)$");
    const auto value = [](const std::smatch& m, int i) { return std::stoll(m.str(i)); };
    std::vector<int> rows;
    for (int row = 1; row <= 20; ++row)
        rows.push_back(row);
    // Beyond the unbroken range up to 20 come a few larger rows, among them round ones with two
    // and three zeros.
    rows.insert(rows.end(), { 25, 99, 100, 1000 });
    for (Operation kind : { Mul, Div })
        for (int row : rows)
            for (int number = 1; number <= numbersInRow(kind); ++number) {
                const Fact fact { kind, row, number };
                const std::string hint = solveHint(fact);
                SCOPED_TRACE(hint);
                // The Task format ends before the result, so appending it gives the full opening,
                // such as "8 X 7 = 56", with which the hint has to begin.
                const std::string task = factText(fact, FactFormat::Task) + std::to_string(factResult(fact));
                EXPECT_EQ(hint.substr(0, task.size()), task);
                int products = 0;
                for (auto it = std::sregex_iterator(hint.begin(), hint.end(), product);
                     it != std::sregex_iterator(); ++it, ++products)
                    EXPECT_EQ(value(*it, 1) * value(*it, 2), value(*it, 3));
                // Guards against a pattern that matches nothing, which would let the loop pass
                // without checking anything. A division reaches 1 through the product after
                // "denn".
                EXPECT_GE(products, 1);
                for (auto it = std::sregex_iterator(hint.begin(), hint.end(), sum);
                     it != std::sregex_iterator(); ++it)
                    EXPECT_EQ(value(*it, 1) + value(*it, 2), value(*it, 3));
                std::smatch m;
                // Hints that end in a rule or in a division's product have no such closing number
                // and are passed over here.
                if (std::regex_search(hint, m, total)) {
                    EXPECT_EQ(value(m, 1), kind == Mul ? factResult(fact) : row * number);
                }
            }
}

// Every hint read as a child reads it, step by step: each step after the task
// is a true statement on its own, and the hint ends with the task's result
// or states the rule that gives it. Nothing reads as a false equation ("die
// Hälfte von 10 X 7 = 70").
std::vector<Fact> everyFactOfTheHintRows()
{
    // Gives 24 rows, each with 10 multiplications and 9 divisions, so 456 facts in all.
    std::vector<int> rows;
    for (int row = 1; row <= 20; ++row)
        rows.push_back(row);
    rows.insert(rows.end(), { 25, 99, 100, 1000 });
    std::vector<Fact> facts;
    for (Operation kind : { Mul, Div })
        for (int row : rows)
            for (int number = 1; number <= numbersInRow(kind); ++number)
                facts.push_back(Fact { kind, row, number });
    return facts;
}

TEST(SolveHint, EveryStepOfEveryHintIsTrue)
{
    // The parentheses are part of the string, so every n in a pattern below adds one capture
    // group; the indexes passed to value() count them from the left.
    const std::string n = "(\\d+)";
    const std::regex product(n + " X " + n + " = " + n);
    const std::regex sum(n + " \\+ " + n + " = " + n);
    // A step that works on the product before it: "= c, <step> e".
    const std::regex minus("= " + n + ", minus " + n + " ist " + n + "$");
    const std::regex plus("= " + n + ", und " + n + " dazu ist " + n + "$");
    const std::regex half("= " + n + ", die Hälfte davon ist " + n + "$");
    const std::regex twice("= " + n + ", das Doppelte ist " + n + "$");
    // The groups are nested: 1 is the product before, 2 the whole choice, 3 the count of zeros
    // inside it, and 4 the result. Group 3 stays empty for "eine 0".
    const std::regex zeros("= " + n + ", (eine 0|" + n + " Nullen) dazu: " + n + "$");
    // The factors of the second product are left uncaptured, so that groups 1 to 3 are the two
    // parts and their total: 35, 21 and 56 for 8 X 7.
    const std::regex together("= " + n + ", \\d+ X \\d+ = " + n + ", zusammen " + n + "$");
    const std::regex doubleOf(": das Doppelte von " + n + " ist " + n + "$");
    const std::regex appendZero(": Mal 10 kommt eine 0 dazu$");
    const std::regex timesOne(": Mal 1 bleibt die Zahl gleich$");
    const std::regex because("^" + n + " / " + n + " = " + n + ", denn " + n + " X " + n + " = " + n + "$");
    const auto value = [](const std::smatch& m, int i) { return std::stoll(m.str(i)); };
    for (const Fact& fact : everyFactOfTheHintRows()) {
        // Kept in a named variable because the matches and regex iterators below hold positions
        // inside this string, not copies of it.
        const std::string hint = solveHint(fact);
        SCOPED_TRACE(hint);
        const long long result = factResult(fact);
        for (auto it = std::sregex_iterator(hint.begin(), hint.end(), product); it != std::sregex_iterator();
             ++it)
            EXPECT_EQ(value(*it, 1) * value(*it, 2), value(*it, 3));
        // The product check cannot catch these wordings, since the product inside such a sentence
        // is true taken alone; they have to be searched for as text.
        for (const char* misleading : { "weniger", "verdoppelt", "von 10 X", "von 2 X" })
            EXPECT_EQ(hint.find(misleading), std::string::npos) << misleading;
        std::smatch m;
        if (fact.operation == Div) {
            // The whole hint has to match here, and a failure ends the test, because the groups
            // read next would otherwise be empty and could not be converted.
            ASSERT_TRUE(std::regex_match(hint, m, because));
            EXPECT_EQ(value(m, 1), fact.row * fact.number);
            EXPECT_EQ(value(m, 2), fact.row);
            EXPECT_EQ(value(m, 3), fact.number);
            EXPECT_EQ(value(m, 4) * value(m, 5), value(m, 6));
            EXPECT_EQ(value(m, 6), value(m, 1));
        } else if (std::regex_search(hint, m, minus)) {
            EXPECT_EQ(value(m, 1) - value(m, 2), value(m, 3));
            EXPECT_EQ(value(m, 3), result);
        } else if (std::regex_search(hint, m, plus)) {
            EXPECT_EQ(value(m, 1) + value(m, 2), value(m, 3));
            EXPECT_EQ(value(m, 3), result);
        } else if (std::regex_search(hint, m, half)) {
            // Doubling the half avoids an integer division, which would round and let an odd
            // product such as 71 pass with 35.
            EXPECT_EQ(value(m, 1), 2 * value(m, 2));
            EXPECT_EQ(value(m, 2), result);
        } else if (std::regex_search(hint, m, twice)) {
            EXPECT_EQ(2 * value(m, 1), value(m, 2));
            EXPECT_EQ(value(m, 2), result);
        } else if (std::regex_search(hint, m, zeros)) {
            long long scaled = value(m, 1);
            // The wording is tested first because std::stoi throws on the empty group 3. For "7 X
            // 1 = 7, 2 Nullen dazu: 700" the loop runs twice, from 7 over 70 to 700.
            for (int i = 0; i < (m.str(2) == "eine 0" ? 1 : std::stoi(m.str(3))); ++i)
                scaled *= 10;
            EXPECT_EQ(scaled, value(m, 4));
            EXPECT_EQ(value(m, 4), result);
        } else if (std::regex_search(hint, m, together)) {
            EXPECT_EQ(value(m, 1) + value(m, 2), value(m, 3));
            EXPECT_EQ(value(m, 3), result);
        } else if (std::regex_search(hint, m, doubleOf)) {
            EXPECT_EQ(2 * value(m, 1), value(m, 2));
            EXPECT_EQ(value(m, 2), result);
            // Doubling is only an explanation if one of the two factors is 2; the sentence then
            // names the other one.
            EXPECT_TRUE(fact.row == 2 || fact.number == 2);
        } else if (std::regex_search(hint, m, appendZero)) {
            EXPECT_TRUE(fact.row == 10 || fact.number == 10);
        } else if (std::regex_search(hint, m, timesOne)) {
            EXPECT_TRUE(fact.row == 1 || fact.number == 1);
        } else {
            // Makes a new or reworded kind of hint fail until a pattern and its arithmetic are
            // added above.
            ADD_FAILURE() << "a hint of no known form";
        }
        // Rows and factors 1, 2 and 10 get their plain rule.
        const bool plain = std::regex_search(hint, appendZero) || std::regex_search(hint, timesOne)
            || std::regex_search(hint, doubleOf);
        if (fact.operation == Mul) {
            // Compared as an equality, so it works in both directions: 8 X 2 must get a plain
            // rule, and 3 X 20 must not. Numbers start at 1, so number <= 2 means exactly 1 and 2.
            EXPECT_EQ(plain,
                fact.row == 1 || fact.row == 2 || fact.row == 10 || fact.number <= 2 || fact.number == 10);
        }
    }
}
}
