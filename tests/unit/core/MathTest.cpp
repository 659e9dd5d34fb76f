/*
 * Pins down the numeric conventions of the math helpers, vectors and colours by comparing results
 * with worked values. It covers rounding of halves, clamping, angle folding, the thresholds for
 * near-zero and near-equal vectors, and hex colour parsing. The tests share no state, and each
 * works on values it builds itself.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

using namespace Engine;

TEST(MathUtil, RoundToIntSendsHalvesToTheEvenNeighbour) {
    struct Case {
        float in;
        int out;
    };
    // Exact halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, while 2.49 and 2.51
    // simply go to the nearest. The last input is a true half as well: floats near one million are
    // 0.0625 apart, so 1000000.5 is stored exactly.
    const Case cases[] = {{2.5f, 2},   {3.5f, 4},  {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0},   {1.5f, 2},
                          {2.49f, 2},  {2.51f, 3}, {-0.5f, 0},  {-1.5f, -2}, {7.0f, 7},   {-7.2f, -7},
                          {1e6f + 0.5f, 1000000}};
    for (const Case& c : cases) EXPECT_EQ(MathUtil::RoundToInt(c.in), c.out) << c.in;
}

TEST(MathUtil, LerpClampsItsParameterButLerpUnclampedDoesNot) {
    EXPECT_FLOAT_EQ(MathUtil::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(MathUtil::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(MathUtil::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, 3.0f), Vector2(2, 4));
}

TEST(MathUtil, AnglesAndFolding) {
    // The arguments are y, then x, as in std::atan2: (1, 0) points straight up, which is 90
    // degrees.
    EXPECT_NEAR(MathUtil::Atan2Deg(1.0f, 0.0f), 90.0f, 1e-5f);
    EXPECT_NEAR(MathUtil::Atan2Deg(0.0f, -1.0f), 180.0f, 1e-5f);
    EXPECT_NEAR(MathUtil::Repeat360(-90.0f), 270.0f, 1e-5f);
    // 725 - 2 * 360 = 5. The tolerance is wider because a float near 725 is coarser than one near
    // 5.
    EXPECT_NEAR(MathUtil::Repeat360(725.0f), 5.0f, 1e-4f);
}

TEST(Vector, NormalisingATinyVectorGivesZero) {
    EXPECT_EQ(Vector2(1e-6f, 0.0f).Normalized(), Vector2::Zero());
    EXPECT_EQ(Vector3(0.0f, 0.0f, 0.0f).Normalized(), Vector3::Zero());
    Vector2 n = Vector2(3.0f, 4.0f).Normalized();
    EXPECT_NEAR(n.x, 0.6f, 1e-6f);
    EXPECT_NEAR(n.y, 0.8f, 1e-6f);
}

TEST(Vector, EqualityUsesASquaredDistanceBelow1e10) {
    // The squared distance is about 2.5e-11 here, below 1e-10. With 2e-5 on the next line it is
    // about 4e-10, which is above.
    EXPECT_TRUE(Vector2(1.0f, 1.0f) == Vector2(1.0f + 5e-6f, 1.0f));
    EXPECT_FALSE(Vector2(1.0f, 1.0f) == Vector2(1.0f + 2e-5f, 1.0f));
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3));
}

TEST(Color, ParsesHexAndRejectsMalformedText) {
    Color c;
    ASSERT_TRUE(Color::TryParseHex("#FF8000", c));
    // Hex 80 is 128, so the channel is 128/255 and not exactly one half. Without alpha digits the
    // colour is opaque.
    EXPECT_EQ(c, Color(1.0f, 128 / 255.0f, 0.0f, 1.0f));
    ASSERT_TRUE(Color::TryParseHex("#00000080", c));
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6f);
    Color untouched = Color::White();
    // Covers a missing hash, wrong digit counts and letters outside hex. The output has to keep
    // its earlier value after each refusal.
    for (const char* bad : {"FF8000", "#FF80", "#GG0000", "#FF800", "#FF8000001", "", "#"}) {
        EXPECT_FALSE(Color::TryParseHex(bad, untouched)) << bad;
        EXPECT_EQ(untouched, Color::White());
    }
}
