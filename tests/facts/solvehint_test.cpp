// SPDX-License-Identifier: GPL-3.0-or-later
#include "facts/solvehint.h"

#include "facts/facttext.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace {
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

INSTANTIATE_TEST_SUITE_P(Facts, SolveHintTable,
    testing::Values(HintCase { { Mul, 7, 8 }, "8 X 7 = 56: 5 X 7 = 35, 3 X 7 = 21, zusammen 56" },
        HintCase { { Mul, 4, 6 }, "6 X 4 = 24: 5 X 4 = 20, 1 X 4 = 4, zusammen 24" },
        HintCase { { Mul, 7, 9 }, "9 X 7 = 63: 10 X 7 = 70, weniger 7 ist 63" },
        HintCase { { Mul, 8, 5 }, "5 X 8 = 40: die Hälfte von 10 X 8 = 80" },
        HintCase { { Mul, 6, 4 }, "4 X 6 = 24: 2 X 6 = 12, verdoppelt 24" },
        HintCase { { Mul, 9, 3 }, "3 X 9 = 27: 2 X 9 = 18, und 9 dazu ist 27" },
        HintCase { { Mul, 3, 2 }, "2 X 3 = 6: 3 + 3 = 6" },
        HintCase { { Mul, 5, 1 }, "1 X 5 = 5: einmal die 5 ist 5" },
        HintCase { { Mul, 7, 10 }, "10 X 7 = 70: an die 7 eine 0 anhängen" },
        HintCase { { Mul, 13, 6 }, "6 X 13 = 78: 6 X 10 = 60, 6 X 3 = 18, zusammen 78" },
        HintCase { { Mul, 20, 3 }, "3 X 20 = 60: 3 X 2 = 6, eine 0 dazu: 60" },
        HintCase { { Mul, 100, 7 }, "7 X 100 = 700: 7 X 1 = 7, 2 Nullen dazu: 700" },
        HintCase { { Mul, 1000, 4 }, "4 X 1000 = 4000: 4 X 1 = 4, 3 Nullen dazu: 4000" },
        HintCase { { Mul, 15, 10 }, "10 X 15 = 150: an die 15 eine 0 anhängen" },
        HintCase { { Mul, 12, 1 }, "1 X 12 = 12: einmal die 12 ist 12" },
        HintCase { { Div, 7, 8 }, "56 / 7 = 8, denn 8 X 7 = 56" },
        HintCase { { Div, 1000, 9 }, "9000 / 1000 = 9, denn 9 X 1000 = 9000" }));

// Every product a hint names ("a X b = c", "a + a = c") is right, and every
// result it ends with ("zusammen c", "ist c", "verdoppelt c", ": c") is the
// task's, for every fact a run can pose.
TEST(SolveHint, EveryHintsArithmeticIsRight)
{
    const std::regex product("(\\d+) X (\\d+) = (\\d+)");
    const std::regex sum("(\\d+) \\+ (\\d+) = (\\d+)");
    const std::regex total("(?:zusammen|ist|verdoppelt|dazu:) (\\d+)$");
    const auto value = [](const std::smatch& m, int i) { return std::stoll(m.str(i)); };
    std::vector<int> rows;
    for (int row = 1; row <= 20; ++row)
        rows.push_back(row);
    rows.insert(rows.end(), { 25, 99, 100, 1000 });
    for (Operation kind : { Mul, Div })
        for (int row : rows)
            for (int number = 1; number <= numbersInRow(kind); ++number) {
                const Fact fact { kind, row, number };
                const std::string hint = solveHint(fact);
                SCOPED_TRACE(hint);
                const std::string task = factText(fact, FactFormat::Task) + std::to_string(factResult(fact));
                EXPECT_EQ(hint.substr(0, task.size()), task);
                int products = 0;
                for (auto it = std::sregex_iterator(hint.begin(), hint.end(), product);
                     it != std::sregex_iterator(); ++it, ++products)
                    EXPECT_EQ(value(*it, 1) * value(*it, 2), value(*it, 3));
                EXPECT_GE(products, 1);
                for (auto it = std::sregex_iterator(hint.begin(), hint.end(), sum);
                     it != std::sregex_iterator(); ++it)
                    EXPECT_EQ(value(*it, 1) + value(*it, 2), value(*it, 3));
                std::smatch m;
                if (std::regex_search(hint, m, total)) {
                    EXPECT_EQ(value(m, 1), kind == Mul ? factResult(fact) : row * number);
                }
            }
}
}
