// Octants of directions and their animation directions.

#include <cmath>

#include <gtest/gtest.h>

#include "game/animation/UnitAnim.h"
#include "game/animation/V_UnitAnimation.h"

using namespace V_AnimationSystem;
using Dir = UnitAnim::AnimDir;

// Runs each vector through both the eight-way and the four-way choice. The zero vector has no
// direction and counts as Down.
TEST(Octant, VectorsSelectTheirDirection) {
    struct Case {
        Engine::Vector3 v;
        Dir dir;
        Dir four;
    };
    // In the four-way choice the diagonals fall to the vertical side: (1, 1) is UpRight of eight
    // but Up of four, and (1, -1) is DownRight but Down.
    for (Case c : {Case{{0, 0, 0}, Dir::Down, Dir::Down}, Case{{1, 0, 0}, Dir::Right, Dir::Right},
                   Case{{0, 1, 0}, Dir::Up, Dir::Up}, Case{{-1, -1, 0}, Dir::DownLeft, Dir::Down},
                   Case{{1, 1, 0}, Dir::UpRight, Dir::Up}, Case{{-1, 1, 0}, Dir::UpLeft, Dir::Up},
                   Case{{-1, 0, 0}, Dir::Left, Dir::Left}, Case{{1, -1, 0}, Dir::DownRight, Dir::Down}}) {
        EXPECT_EQ(UnitAnim::GetAnimDirFromVector(c.v), c.dir) << c.v.x << "," << c.v.y;
        EXPECT_EQ(UnitAnim::GetAnimDirFromVectorLimit4Directions(c.v), c.four) << c.v.x << "," << c.v.y;
    }
}

// The octant is the angle divided by 45, rounded, with halves going to the even number: 22.5 / 45
// = 0.5 gives 0, while 67.5 / 45 = 1.5 gives 2. Plain rounding up would give 1 for the first.
TEST(Octant, ExactBoundariesGoToTheEvenOctant) {
    struct Case {
        double degrees;
        int octant;
    };
    for (Case c : {Case{22.5, 0}, Case{67.5, 2}, Case{112.5, 2}, Case{157.5, 4}, Case{202.5, 4}, Case{247.5, 6},
                   Case{292.5, 6}, Case{337.5, 8}, Case{22.6, 1}, Case{22.4, 0}})
        EXPECT_EQ(V_UnitAnimation::OctantFromDegrees(c.degrees), c.octant) << c.degrees;
    // Octant 8 is the full turn that 337.5 degrees and above round to, so it means Right.
    EXPECT_EQ(UnitAnim::GetAnimDirFromAngle(8), Dir::Right);
    EXPECT_EQ(UnitAnim::GetAnimDirFromAngle(2), Dir::Up);
}

TEST(Octant, VectorsJustEitherSideOfABoundary) {
    // Builds a unit vector in floats. The cases stay 0.1 degrees off a boundary, so rounding can't
    // tip them over.
    auto at = [](double degrees) {
        double r = degrees * 3.14159265358979323846 / 180.0;
        return Engine::Vector3{static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r)), 0};
    };
    EXPECT_EQ(V_UnitAnimation::GetAngleFromVector(at(22.4)), 0);
    EXPECT_EQ(V_UnitAnimation::GetAngleFromVector(at(22.6)), 1);
    EXPECT_EQ(V_UnitAnimation::GetAngleFromVector(at(337.4)), 7);
    EXPECT_EQ(V_UnitAnimation::GetAngleFromVector(at(337.6)), 8);
}

// Octants run from 0 to 8; anything outside falls back to Down in both choices.
TEST(Octant, OutOfRangeIndicesMeanDownAndAnglesRoundTrip) {
    for (int k : {-1, 9, 100}) {
        EXPECT_EQ(UnitAnim::GetAnimDirFromAngle(k), Dir::Down);
        EXPECT_EQ(UnitAnim::GetAnimDirFromAngleLimit4Directions(k), Dir::Down);
    }
    for (int d = 0; d < UnitAnim::ANIM_DIR_COUNT; ++d) {
        Dir dir = static_cast<Dir>(d);
        EXPECT_EQ(UnitAnim::GetAnimDirFromAngle(UnitAnim::GetAngleFromAnimDir(dir)), dir);
    }
}

TEST(Octant, AimAngleInDegrees) {
    // The result is counted from 0 upwards, so straight down is 270 and not -90, and the length of
    // the vector has no effect.
    EXPECT_FLOAT_EQ(UnitAnim::GetAngleFromVectorFloat({0, -2, 0}), 270.0f);
    EXPECT_NEAR(UnitAnim::GetAngleFromVectorFloat({-1, 1, 0}), 135.0f, 1e-4f);
}
