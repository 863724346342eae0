// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/exerciserun.h"
#include "exercise/spokentask.h"
#include "referencelcg.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Checks the sentences spoken for a running exercise and for lines of the solution table. Seeds
// are searched with ReferenceLcg so that a run's first draw is a chosen number; the run is then
// started with that seed, fed with key strings, and its state turned into text by spokenTask or
// spokenTaskPlace. The table lines need no run and are made directly from a Fact.
unsigned seedGiving(int n, int value)
{
    // The loop ends only on a hit, so value must lie in 0 to n - 1. Seeds repeat modulo 65536, and
    // an unreachable value would keep it running for ever.
    for (unsigned seed = 0;; ++seed) {
        if (ReferenceLcg(seed).below(n) == value)
            return seed;
    }
}

// Keys: digits, 'E' for Backspace, 'S' for a wrong check solved with "Lösen".
void press(ExerciseRun& run, const std::string& keys)
{
    for (char key : keys) {
        if (key == 'E') {
            run.eraseDigit();
        } else if (key == 'S') {
            // The check comes first because resolveWrong answers a check that failed. The digits
            // before an 'S' must therefore be wrong, as 4 is for 21; no digits at all count as
            // wrong too.
            run.check();
            run.resolveWrong(WrongChoice::Solve);
        } else {
            run.typeDigit(key - '0');
        }
    }
}
}

TEST(SpokenTask, SaysTheTaskAndWhatIsTyped)
{
    // Row 7 with the first draw 3: 3 X 7 = 21, or 21 / 7 = 3.
    const struct {
        Operation operation;
        std::string keys;
        std::string spoken;
    } cases[] = {
        { Operation::Multiplication, "", "3 mal 7 ist gleich ?" },
        { Operation::Multiplication, "2", "3 mal 7 ist gleich 2" },
        { Operation::Multiplication, "21", "3 mal 7 ist gleich 21" },
        { Operation::Multiplication, "219", "3 mal 7 ist gleich 21" },
        { Operation::Multiplication, "21EE", "3 mal 7 ist gleich ?" },
        // The solution on show is what is said, whatever was typed.
        { Operation::Multiplication, "4S", "3 mal 7 ist gleich 21" },
        { Operation::Multiplication, "S", "3 mal 7 ist gleich 21" },
        { Operation::Division, "", "21 geteilt durch 7 ist gleich ?" },
        { Operation::Division, "8", "21 geteilt durch 7 ist gleich 8" },
        { Operation::Division, "8S", "21 geteilt durch 7 ist gleich 3" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        ExerciseRun run(7, c.operation, 10, 0);
        // The n has to fit the operation, or the same seed would scale to another number:
        // multiplication draws from 0 to 10, division from 0 to 9.
        run.start(seedGiving(c.operation == Operation::Division ? 10 : 11, 3));
        press(run, c.keys);
        EXPECT_EQ(spokenTask(run), c.spoken);
    }
}

TEST(SpokenTask, FollowsTheRunFromTaskToTask)
{
    ExerciseRun run(7, Operation::Multiplication, 2, 0);
    run.start(seedGiving(11, 3));
    EXPECT_EQ(spokenTaskPlace(run), "Aufgabe 1 von 2");
    press(run, "21");
    ASSERT_EQ(run.check(), CheckResult::Right);
    run.next();
    EXPECT_EQ(spokenTaskPlace(run), "Aufgabe 2 von 2");
    // A fresh task starts unanswered again.
    EXPECT_EQ(spokenTask(run).substr(spokenTask(run).size() - 1), "?");
    // The second task's number comes from a later draw that the seed search did not choose, so
    // only the wording around it is compared.
    EXPECT_NE(spokenTask(run).find(" mal 7 ist gleich "), std::string::npos);
}

TEST(SpokenTask, BigRowsAreSaidInFull)
{
    ExerciseRun run(1000, Operation::Division, 1, 0);
    // The drawn 4 is the result of the division, so the dividend spoken is 4 * 1000 = 4000.
    run.start(seedGiving(10, 4));
    EXPECT_EQ(spokenTask(run), "4000 geteilt durch 1000 ist gleich ?");
}

TEST(SpokenTableLine, SaysALineOfTheSolutionTableLikeTheTaskLine)
{
    const struct {
        int row;
        Operation operation;
        int i;
        std::string spoken;
    } cases[] = {
        { 7, Operation::Multiplication, 1, "1 mal 7 ist gleich 7" },
        { 7, Operation::Multiplication, 3, "3 mal 7 ist gleich 21" },
        { 7, Operation::Multiplication, 10, "10 mal 7 ist gleich 70" },
        { 7, Operation::Division, 3, "21 geteilt durch 7 ist gleich 3" },
        { 100, Operation::Division, 10, "1000 geteilt durch 100 ist gleich 10" },
        { 1000, Operation::Multiplication, 10, "10 mal 1000 ist gleich 10000" },
    };
    // The line number i is the first factor in a multiplication but the result in a division: row
    // 7 with i 3 gives 3 mal 7, or 21 geteilt durch 7.
    for (const auto& c : cases)
        EXPECT_EQ(spokenTableLine(Fact { c.operation, c.row, c.i }), c.spoken);
}
