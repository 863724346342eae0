// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/randomsource.h"
#include "referencelcg.h"

#include <gtest/gtest.h>

// Seeds the source with seedRandom and compares what randomDraw and randomBelow return with known
// numbers, with a repeat from an equivalent seed, or with a ReferenceLcg started from the same
// seed. Both sides must draw equally often, since each draw advances the state. From seed 1 the
// first state is 22695478, and 22695478 / 65536 gives 346.
TEST(RandomSource, SeedOneGivesTheClassicSequence)
{
    seedRandom(1);
    for (int expected : { 346, 130, 10982, 1090, 11656, 7117 })
        EXPECT_EQ(randomDraw(), expected);
}

TEST(RandomSource, DrawsFollowTheGeneratorForSeveralSeeds)
{
    for (unsigned seed : { 0u, 12345u, 65535u }) {
        seedRandom(seed);
        ReferenceLcg ref(seed);
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(randomDraw(), ref.draw()) << "seed " << seed << " draw " << i;
    }
}

TEST(RandomSource, SeedKeepsOnlyItsLow16Bits)
{
    seedRandom(0x10000u + 77u);
    const int first = randomDraw();
    const int second = randomDraw();
    seedRandom(77u);
    EXPECT_EQ(randomDraw(), first);
    EXPECT_EQ(randomDraw(), second);
}

TEST(RandomSource, BelowScalesEachDrawIntoRange)
{
    struct Case {
        unsigned seed;
        int n;
    };
    // For n 0 and n 1 only 0 can come out. The largest n keeps the plain product below within an
    // int: 32767 * 32767 = 1073676289.
    for (Case c : { Case { 3, 0 }, Case { 3, 1 }, Case { 9, 2 }, Case { 9, 11 }, Case { 40000, 32767 } }) {
        seedRandom(c.seed);
        ReferenceLcg ref(c.seed);
        for (int i = 0; i < 500; ++i) {
            const int r = ref.draw();
            const int value = randomBelow(c.n);
            ASSERT_EQ(value, r * c.n / 32768) << "n " << c.n << " draw " << i;
            ASSERT_GE(value, 0);
            ASSERT_LT(value, c.n == 0 ? 1 : c.n);
        }
    }
}
