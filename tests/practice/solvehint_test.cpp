// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/solvehint.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// Checks the hint texts in two ways. A table compares whole sentences for sample facts, and a
// sweep over many rows reads the numbers back out of each hint and recalculates them. The table
// fixes the wording and the way of solving chosen, while the sweep catches wrong arithmetic in
// facts the table does not list.
constexpr Operation Mul = Operation::Multiplication;
constexpr Operation Div = Operation::Division;

// The fact is written as operation, row, number, so { Mul, 7, 8 } is the task 8 X 7. The hint is
// UTF-8 text and has to be converted as such, or the umlauts would not match.
struct HintCase {
    Fact fact;
    const char* hint;
};

class SolveHintTable : public testing::TestWithParam<HintCase> { };

TEST_P(SolveHintTable, ShowsHowToFindTheFactFromOneTheChildKnows)
{
    EXPECT_EQ(solveHintFor(GetParam().fact), QString::fromUtf8(GetParam().hint));
}

// The number picks the way for rows up to 10: 9 goes through 10 X 7 = 70 less 7, and 4 doubles 2 X
// 6 = 12. Larger rows are split, 13 into 10 and 3, or lose their zeros, 20 to 2. Numbers 1 and 10
// keep their own short hint even there, as 12 and 15 show. A division points to its
// multiplication.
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
    const QRegularExpression product(QStringLiteral("(\\d+) X (\\d+) = (\\d+)"));
    const QRegularExpression sum(QStringLiteral("(\\d+) \\+ (\\d+) = (\\d+)"));
    // Tied to the end of the text, so a partial result in the middle is not taken for the total.
    // Hints that close differently, such as "3 + 3 = 6" or "eine 0 anhängen", do not match and
    // skip that check.
    const QRegularExpression total(QStringLiteral("(?:zusammen|ist|verdoppelt|dazu:) (\\d+)$"));
    std::vector<int> rows;
    for (int row = 1; row <= 20; ++row)
        rows.push_back(row);
    rows.insert(rows.end(), { 25, 99, 100, 1000 });
    for (Operation kind : { Mul, Div })
        for (int row : rows)
            for (int number = 1; number <= highestNumber(kind); ++number) {
                const Fact fact { kind, row, number };
                const QString hint = solveHintFor(fact);
                // Adds the hint to any failure below, which would otherwise not tell which fact of
                // the sweep it belongs to.
                SCOPED_TRACE(hint.toStdString());
                // The task text ends with "= ", so adding the result gives the opening of the
                // hint, "8 X 7 = 56" or "56 / 7 = 8".
                const QString task
                    = QString::fromStdString(factTaskText(fact)) + QString::number(factResult(fact));
                EXPECT_TRUE(hint.startsWith(task));
                int products = 0;
                for (auto it = product.globalMatch(hint); it.hasNext(); ++products) {
                    const auto m = it.next();
                    EXPECT_EQ(
                        m.captured(1).toLongLong() * m.captured(2).toLongLong(), m.captured(3).toLongLong());
                }
                // Without this, a hint in which the pattern finds nothing would pass unchecked.
                EXPECT_GE(products, 1);
                for (auto it = sum.globalMatch(hint); it.hasNext();) {
                    const auto m = it.next();
                    EXPECT_EQ(
                        m.captured(1).toLongLong() + m.captured(2).toLongLong(), m.captured(3).toLongLong());
                }
                if (const auto m = total.match(hint); m.hasMatch()) {
                    // For a division the result is the number, 8 in 56 / 7, while a closing total
                    // would be the product of row and number, 56.
                    EXPECT_EQ(m.captured(1).toLongLong(), kind == Mul ? factResult(fact) : row * number);
                }
            }
}
}
