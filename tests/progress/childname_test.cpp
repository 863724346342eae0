// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/childname.h"

#include <gtest/gtest.h>

namespace {
// Checks the rules for a child's name: how a typed name is tidied, and when it is refused as
// blank, too long or already used by another child. Each case gives the typed text and the other
// names, and problem() must answer as if the text had been tidied first.
struct NameCase {
    const char* typed;
    QStringList others;
    ChildNameProblem problem;
};

TEST(ChildNameTest, ANameIsRefusedWhenBlankTooLongOrAnotherChilds)
{
    // Both spell the same name, once with a single character for the accented letter and once with
    // e and a separate accent. They count as equal only after being composed.
    const QString precomposed = QString::fromUtf8("Jos\u00e9");
    const QString combining = QString::fromUtf8("Jose\u0301");
    // Names are compared whole and without regard to case, but accents count, so José and Jose may
    // both exist. The emoji takes two units in a QString, so counting units would give 41 for the
    // case that is still allowed.
    const NameCase cases[] = {
        { "", {}, ChildNameProblem::Blank },
        { "   \t ", {}, ChildNameProblem::Blank },
        { "Mia", {}, ChildNameProblem::None },
        { "  Mia  ", { QStringLiteral("Ben") }, ChildNameProblem::None },
        { "mia", { QStringLiteral("Mia") }, ChildNameProblem::Taken },
        { " MIA ", { QStringLiteral("Ben"), QStringLiteral("Mia") }, ChildNameProblem::Taken },
        { "Jose\u0301", { precomposed }, ChildNameProblem::Taken },
        { "JOS\u00c9", { combining }, ChildNameProblem::Taken },
        { "José", { QStringLiteral("Jose") }, ChildNameProblem::None },
        { "Anna-Lena", { QStringLiteral("Anna") }, ChildNameProblem::None },
        // Forty characters are fine, forty-one are not; an emoji counts once.
        { "Maximiliane-Josephine-Friederike-Charlot", {}, ChildNameProblem::None },
        { "Maximiliane-Josephine-Friederike-Charlott", {}, ChildNameProblem::TooLong },
        { "\U0001F467Maximiliane-Josephine-Friederike-Charlo", {}, ChildNameProblem::None },
        { "\U0001F467Maximiliane-Josephine-Friederike-Charlot", {}, ChildNameProblem::TooLong },
        // Composed before counting: 40 letters with combining accents fit.
        { "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"
          "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"
          "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"
          "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301",
            {}, ChildNameProblem::None },
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(ChildName::problem(QString::fromUtf8(c.typed), c.others), c.problem) << c.typed;
}

TEST(ChildNameTest, ANameIsKeptTrimmedAndComposed)
{
    EXPECT_EQ(ChildName::tidied(QString::fromUtf8("  Jose\u0301 ")), QString::fromUtf8("Jos\u00e9"));
    // Only the ends are trimmed: the space inside the name stays, and so do letters of other
    // scripts.
    EXPECT_EQ(ChildName::tidied(QStringLiteral("Łukasz 李")), QStringLiteral("Łukasz 李"));
}
}
