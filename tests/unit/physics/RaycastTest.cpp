/*
 * Pins down what a ray cast or overlap query returns: the hit's fields, layer and trigger
 * filtering, and the special cases of zero, infinite and invalid input. Most tests place a few
 * walls or balls, query at once without stepping, and compare with distances worked out from the
 * box faces. Walls are given by centre and size, so a wall at 50 that is 10 wide has its near face
 * at 45. Only the test on moving bodies steps the world, to show which position a query sees. The
 * query setting for triggers is static and is put back by the fixture's destructor.
 */
#include <cmath>

#include "tests/unit/physics/PhysicsTestSupport.h"

namespace PhysicsTest {
namespace {

using namespace Engine;

using RaycastTest = PhysicsFixture;

TEST_F(RaycastTest, ReportsTheFirstHitWithPointNormalDistanceAndFraction) {
    SceneObject* near = Wall("near", {50, 0}, {10, 100});  // face at x = 45
    Wall("far", {100, 0}, {10, 100});
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 200);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, near->GetComponent<Collider2D>());
    EXPECT_EQ(hit.Object(), near);
    // A wall is a collider without a body, so there is none to report.
    EXPECT_EQ(hit.Rigidbody(), nullptr);
    EXPECT_NEAR(hit.point.x, 45.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 0.0f, 1e-5f);
    EXPECT_NEAR(hit.distance, 45.0f, 1e-3f);
    // The fraction is relative to the requested length: 45 / 200 = 0.225.
    EXPECT_NEAR(hit.fraction, 45.0f / 200.0f, 1e-5f);
}

TEST_F(RaycastTest, DirectionNeedNotBeNormalised) {
    Wall("wall", {0, 50}, {100, 10});
    // The length is in world units, not in multiples of the direction. If the 7 scaled it, the
    // distance would come out near 6.4 instead of 45.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {0, 7}, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 45.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-5f);
}

TEST_F(RaycastTest, TooShortRayMisses) {
    Wall("wall", {50, 0}, {10, 100});
    // The face is at 45, so these two lengths end 0.1 before and 0.1 behind it.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 44.9f));
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 45.1f));
}

TEST_F(RaycastTest, RespectsTheLayerMask) {
    constexpr int ENEMY = 9, WALL = 10;
    SceneObject* enemy = Ball("enemy", {30, 0}, 5, ENEMY);
    SceneObject* wall = Wall("wall", {60, 0}, {10, 100}, WALL);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100).Object(), enemy);
    // Filtering happens before the nearest hit is chosen: the enemy in front at 25 does not hide
    // the wall behind it.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100, 1 << WALL).Object(), wall);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100, Physics2D::ALL_LAYERS & ~(1 << ENEMY)).Object(), wall);
    // An empty mask matches no layer, which differs from leaving the argument out.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 100, 0));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 100, 1 << 3));
}

TEST_F(RaycastTest, DefaultMaskLeavesOutIgnoreRaycast) {
    Wall("ghost", {30, 0}, {10, 100}, Physics2D::IGNORE_RAYCAST_LAYER);
    SceneObject* wall = Wall("wall", {60, 0}, {10, 100});
    // Without a mask argument the nearer ghost is passed over; the next line finds it by asking
    // for all layers.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).Object(), wall);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100, Physics2D::ALL_LAYERS).Object()->Name(), "ghost");
}

TEST_F(RaycastTest, OriginInsideAColliderReportsItAtTheOrigin) {
    SceneObject* thick = Wall("thick", {0, 0}, {20, 20});
    Wall("beyond", {50, 0}, {10, 10});
    RaycastHit2D hit = Physics2D::Raycast({3, 2}, {1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.Object(), thick);
    EXPECT_EQ(hit.point, Vector2(3, 2));
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_EQ(hit.fraction, 0.0f);
    // No surface was crossed, so the normal is the reversed ray direction.
    EXPECT_EQ(hit.normal, Vector2(-1, 0));
    // ...unless its layer is masked out: then the ray runs on out of it.
    thick->SetLayer(4);
    RaycastHit2D past = Physics2D::Raycast({3, 2}, {1, 0}, 100, ~(1 << 4));
    ASSERT_TRUE(past);
    EXPECT_EQ(past.Object()->Name(), "beyond");
}

TEST_F(RaycastTest, BloodDropInFrontOfAThickWallStopsOnItsFirstFrame) {
    // The particles' wall test starts one unit ahead of the particle.
    Wall("wall", {10.5f + 5.0f, 0}, {10, 50});  // face at 10.5
    Vector2 position{10.0f, 0.0f}, direction{1.0f, 0.0f};
    // The ray starts at 11, already inside the wall that spans 10.5 to 20.5. The hit therefore
    // comes from the rule for origins inside a collider, not from crossing the face.
    EXPECT_TRUE(Physics2D::Raycast(position + direction, direction, 0.5f));
}

TEST_F(RaycastTest, UnlimitedLength) {
    SceneObject* far = Wall("far", {50000, 0}, {100, 100});
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.Object(), far);
    // The face is at 50000 - 50 = 49950. Floats near that size are about 0.004 apart, so the
    // tolerance is wider than in the other tests.
    EXPECT_NEAR(hit.distance, 49950.0f, 0.01f);
    EXPECT_NEAR(hit.point.x, 49950.0f, 0.01f);
    RaycastHit2D explicitInfinity = Physics2D::Raycast({0, 0}, {1, 0}, std::numeric_limits<float>::infinity());
    EXPECT_EQ(explicitInfinity.Object(), far);
    // Unlimited length still respects direction: nothing stands on the negative side.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 40000));
}

TEST_F(RaycastTest, ZeroDirectionOrZeroLengthIsAPointTest) {
    SceneObject* wall = Wall("wall", {0, 0}, {10, 10});
    for (Vector2 dir : {Vector2{0, 0}, Vector2{1, 0}}) {
        RaycastHit2D inside = Physics2D::Raycast({2, 2}, dir, 0.0f);
        ASSERT_TRUE(inside);
        EXPECT_EQ(inside.Object(), wall);
        EXPECT_EQ(inside.point, Vector2(2, 2));
        EXPECT_EQ(inside.distance, 0.0f);
        // With no ray there is no direction to reverse, so the normal is zero, unlike the inside
        // hit of a ray with length.
        EXPECT_EQ(inside.normal, Vector2(0, 0));
        // The box ends at x = 5, so the point is 3 away from it.
        EXPECT_FALSE(Physics2D::Raycast({8, 0}, dir, 0.0f));  // outside: nothing, however close
    }
    // Zero direction with a length is still a point test.
    EXPECT_TRUE(Physics2D::Raycast({2, 2}, {0, 0}, 100.0f));
    EXPECT_FALSE(Physics2D::Raycast({-8, 0}, {0, 0}, 100.0f));
    // Point test with a mask.
    EXPECT_FALSE(Physics2D::Raycast({2, 2}, {0, 0}, 0.0f, 1 << 10));
}

TEST_F(RaycastTest, TriggersAreIgnoredUnlessAsked) {
    TriggerBox("zone", {20, 0}, {10, 100});
    SceneObject* wall = Wall("wall", {50, 0}, {10, 100});
    EXPECT_FALSE(Physics2D::QueriesHitTriggers());
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100).Object(), wall);
    EXPECT_EQ(Physics2D::Raycast({20, 0}, {0, 0}, 0).collider, nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), nullptr);
    // Static state that affects every later query, including those of other tests, until the
    // fixture's destructor switches it off.
    Physics2D::SetQueriesHitTriggers(true);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100).Object()->Name(), "zone");
    EXPECT_EQ(Physics2D::OverlapPoint({20, 0})->Owner().Name(), "zone");
}

TEST_F(RaycastTest, CircleNormalPointsAwayFromTheCentre) {
    Ball("ball", {30, 0}, 10);
    RaycastHit2D hit = Physics2D::Raycast({0, 5}, {1, 0}, 100);
    ASSERT_TRUE(hit);
    // At y = 5 the circle of radius 10 is sqrt(100 - 25), about 8.66, wide to each side, so the
    // ray enters at x of about 21.34. The normal is then about (-0.87, 0.5).
    float expectedX = 30.0f - std::sqrt(100.0f - 25.0f);
    EXPECT_NEAR(hit.point.x, expectedX, 1e-3f);
    Vector2 n{(hit.point.x - 30.0f) / 10.0f, (hit.point.y - 0.0f) / 10.0f};
    EXPECT_NEAR(hit.normal.x, n.x, 1e-4f);
    EXPECT_NEAR(hit.normal.y, n.y, 1e-4f);
    EXPECT_NE(hit.Rigidbody(), nullptr);
}

TEST_F(RaycastTest, OverlapPointAndCircle) {
    SceneObject* a = Wall("a", {0, 0}, {10, 10});
    SceneObject* b = Wall("b", {4, 0}, {10, 10});
    // The boxes span x -5 to 5 and -1 to 9, so 2 lies in both and 8 only in the second.
    EXPECT_EQ(&Physics2D::OverlapPoint({2, 0})->Owner(), a);  // both contain it: the first created
    EXPECT_EQ(&Physics2D::OverlapPoint({8, 0})->Owner(), b);
    EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({20, 0}, 3), nullptr);
    // The circle reaches left to x = 8, inside the second box but short of the first. With radius
    // 3 it stopped at 17 and touched neither.
    EXPECT_EQ(&Physics2D::OverlapCircle({20, 0}, 12)->Owner(), b);
    EXPECT_TRUE(a->GetComponent<Collider2D>()->OverlapPoint({-4, 4}));
    EXPECT_FALSE(a->GetComponent<Collider2D>()->OverlapPoint({-6, 4}));
}

TEST_F(RaycastTest, DisabledCollidersAndInactiveObjectsAreNotHit) {
    SceneObject* wall = Wall("wall", {50, 0}, {10, 100});
    // Switching the collider or the whole object off takes effect on the next query, without a
    // step between.
    wall->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 100));
    wall->GetComponent<Collider2D>()->SetEnabled(true);
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 100));
    wall->SetActive(false);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 100));
}

TEST_F(RaycastTest, RaysSeeBodiesWhereTheLastStepLeftThem) {
    SceneObject* ball = Ball("ball", {0, 50}, 5);
    ball->GetComponent<Rigidbody2D>()->SetVelocity({60, 0});
    Step(30);  // x = 30
    RaycastHit2D hit = Physics2D::Raycast({30, 0}, {0, 1}, 100);
    ASSERT_TRUE(hit);
    // The ball is at (30, 50) after half a second at 60 units per second, and its lower edge is at
    // 45. The looser tolerance leaves room for rounding over 30 steps.
    EXPECT_NEAR(hit.distance, 45.0f, 1e-2f);
    // Moved by code: seen after the next step, or at once after SyncTransforms.
    ball->GetTransform().SetPosition({-100, 50, 0});
    // Still a hit at the old place: writing the transform alone does not move what queries see.
    EXPECT_TRUE(Physics2D::Raycast({30, 0}, {0, 1}, 100));
    Physics2D::SyncTransforms();
    EXPECT_FALSE(Physics2D::Raycast({30, 0}, {0, 1}, 100));
}

TEST_F(RaycastTest, BadInputIsAMiss) {
    Wall("wall", {50, 0}, {10, 100});
    float nan = std::numeric_limits<float>::quiet_NaN();
    // The wall is where valid input would hit it, so each miss here comes from the bad value.
    // Positive infinity is not bad input: as a length it means unlimited.
    EXPECT_FALSE(Physics2D::Raycast({nan, 0}, {1, 0}, 100));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {nan, 0}, 100));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, nan));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, -5));
}

}  // namespace
}  // namespace PhysicsTest
