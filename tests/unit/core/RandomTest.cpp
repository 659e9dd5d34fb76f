/*
 * Draws long runs from seeded generators and checks the bounds and repeatability of the results.
 * The integer range leaves out its upper end, whereas the float test accepts both ends. Fixed
 * seeds make the outcome the same on each run, so the checks that the extremes are reached do not
 * fail at random.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

using Engine::Random;

TEST(Random, IntegerRangeExcludesItsUpperEndAndReachesTheLower) {
    Random random(42);
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 20000; ++i) {
        int v = random.Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        sawMin = sawMin || v == 3;
        sawMaxMinusOne = sawMaxMinusOne || v == 6;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMaxMinusOne);
    // An empty or reversed range gives back its first argument instead of failing.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(Random, FloatRangeStaysInsideBothEnds) {
    Random random(7);
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 20000; ++i) {
        float v = random.Range(-15.0f, 15.0f);
        ASSERT_GE(v, -15.0f);
        ASSERT_LE(v, 15.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    // Values must come within 0.1 of both ends, so a generator stuck in the middle of the range
    // would fail although it kept the bounds.
    EXPECT_LT(lowest, -14.9f);
    EXPECT_GT(highest, 14.9f);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    Random a(99), b(99), c(100);
    // One differing draw in 100 is enough, since different seeds may still agree on single values.
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        std::uint32_t va = a.NextUInt();
        EXPECT_EQ(va, b.NextUInt());
        differs = differs || va != c.NextUInt();
    }
    EXPECT_TRUE(differs);
}
