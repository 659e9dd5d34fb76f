// Cross-checks the query indexes against a brute-force test of every shape.

#include <cmath>

#include "engine/physics/PhysicsInternal.h"
#include "tests/unit/physics/PhysicsTestSupport.h"

namespace PhysicsTest {
namespace {

using namespace Engine;

using QueryIndexTest = PhysicsFixture;

// A small repeatable generator, so a failing ray can be reproduced from the same sequence.
struct Lcg {
    std::uint32_t state = 99;
    float Next() {
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits divided by 2^24 give a value from 0 up to but not including 1, which a
        // float holds exactly. From state 99 the first result is about 0.274, and Range(-400, 400)
        // turns that into about -180.
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

// The nearest hit by testing every fixture of every collider (triggers skipped, all layers).
float BruteForce(PhysicsSystem& physics, Vector2 origin, Vector2 dir, float length, Collider2D*& hitCollider) {
    // Cleared first, because a null collider is how the caller recognises a miss.
    hitCollider = nullptr;
    // Above the largest possible fraction of 1, so the first hit is always accepted.
    float best = 2.0f;
    b2RayCastInput input;
    input.p1 = PhysicsDetail::ToB2(origin);
    input.p2 = PhysicsDetail::ToB2(origin + dir * length);
    input.maxFraction = 1.0f;
    for (Collider2D* c : physics.GetImpl().colliders) {
        if (c->IsTrigger()) continue;
        for (PhysicsDetail::Fixture* f : PhysicsDetail::Access::Fixtures(*c)) {
            b2Fixture* fixture = PhysicsDetail::B2(f);
            // Box2D reports no hit for a ray that starts inside a circle or polygon, so
            // containment is tested separately and counts as fraction 0.
            if (fixture->TestPoint(input.p1)) {
                // Among shapes that contain the origin, the lowest id wins. While best is above 0
                // the left side decides alone, so the still null hitCollider is not read.
                if (best > 0.0f || c->PhysicsId() < hitCollider->PhysicsId()) hitCollider = c;
                best = 0.0f;
                continue;
            }
            b2RayCastOutput output;
            // The strict comparison keeps the earlier collider on a tie.
            if (fixture->RayCast(&output, input, 0) && output.fraction < best) {
                best = output.fraction;
                hitCollider = c;
            }
        }
    }
    // The fraction becomes a distance, which assumes dir has unit length: 0.15 of a 300 long ray
    // is 45.
    return hitCollider != nullptr ? best * length : -1.0f;
}

TEST_F(QueryIndexTest, RaysAndPointTestsAgreeWithBruteForce) {
    Lcg rng;
    for (int i = 0; i < 120; ++i) {
        // A braced list is evaluated left to right, so x is drawn before y with every compiler and
        // the scene stays the same.
        Vector2 p{rng.Range(-400, 400), rng.Range(-400, 400)};
        SceneObject* o = Object("o" + std::to_string(i), p, 0);
        o->GetTransform().SetAngle(rng.Range(0, 360));
        // Two thirds of the objects move. As 3 and 5 share no factor, every shape below occurs
        // both with and without a body.
        bool moving = i % 3 != 0;
        if (moving) o->AddComponent<Rigidbody2D>()->SetVelocity({rng.Range(-100, 100), rng.Range(-100, 100)});
        switch (i % 5) {
            case 0: o->AddComponent<CircleCollider2D>()->SetRadius(rng.Range(2, 20)); break;
            case 1: o->AddComponent<BoxCollider2D>()->SetSize({rng.Range(2, 60), rng.Range(2, 30)}); break;
            case 2: o->AddComponent<CapsuleCollider2D>()->SetSize({rng.Range(4, 10), rng.Range(10, 40)}); break;
            // A concave L: the square from (10, 10) to (20, 20) is missing. A ray through that
            // notch must not count as a hit.
            case 3: o->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {0, 20}, {10, 20}, {10, 10}, {20, 10}, {20, 0}}); break;
            default: {
                auto* box = o->AddComponent<BoxCollider2D>();
                box->SetSize({30, 30});
                // Both sides have to skip these: the brute force does so explicitly, the query
                // through its default setting.
                box->SetTrigger(true);
                break;
            }
        }
    }
    SceneObject* walls = Object("walls", {0, 0});
    // A closed frame with inner faces at 440, outside the origins, which stay within 430.
    walls->AddComponent<WallGeometryCollider2D>()->SetRects({{-450, -450, 900, 10}, {-450, 440, 900, 10}, {-450, -440, 10, 880}, {440, -440, 10, 880}});
    int checked = 0, hits = 0;
    for (int round = 0; round < 5; ++round) {
        Step(7);  // bodies move: the moving index is rebuilt
        for (int r = 0; r < 400; ++r) {
            float a = rng.Range(0, 6.2831853f);
            Vector2 origin{rng.Range(-430, 430), rng.Range(-430, 430)};
            Vector2 dir{std::cos(a), std::sin(a)};
            // Every fourth ray is longer than the room's diagonal of about 1245, so it has to hit
            // something. The short ones may end in free space.
            float length = r % 4 == 0 ? 2000.0f : rng.Range(1, 300);
            Collider2D* expected = nullptr;
            float expectedDistance = BruteForce(Physics(), origin, dir, length, expected);
            RaycastHit2D hit = Physics2D::Raycast(origin, dir, length, Physics2D::ALL_LAYERS);
            ++checked;
            if (expected == nullptr) {
                EXPECT_FALSE(hit) << "ray " << r << " of round " << round;
                continue;
            }
            ++hits;
            // Stops the test here on a miss, because the lines below read the hit's collider.
            ASSERT_TRUE(hit) << "ray " << r << " of round " << round;
            EXPECT_NEAR(hit.distance, expectedDistance, 1e-3f);
            if (hit.collider != expected) {
                // Only an exact tie may pick another collider.
                EXPECT_NEAR(hit.distance, expectedDistance, 1e-6f) << hit.Object()->Name() << " vs " << expected->Owner().Name();
            }
            Collider2D* inside = Physics2D::OverlapPoint(origin, Physics2D::ALL_LAYERS);
            // The exact comparison works because containment stores a literal 0, and 0 times the
            // length is still 0. Rays that hit nothing have already left the loop body.
            EXPECT_EQ(inside != nullptr, expectedDistance == 0.0f);
        }
    }
    EXPECT_EQ(checked, 2000);
    // The long rays alone supply 5 * 100 = 500 hits, so passing takes at least one hit from a
    // short ray.
    EXPECT_GT(hits, 500);
}

// Changes one body in several ways and queries after each without stepping, so an index left stale
// by any change shows up. Only the removal is checked after a frame.
TEST_F(QueryIndexTest, IndexFollowsTeleportsTypeChangesAndRemovals) {
    SceneObject* a = Ball("a", {0, 0}, 5);
    auto* rb = a->GetComponent<Rigidbody2D>();
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}));
    rb->SetPosition({100, 0});  // now, not at the next step
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
    EXPECT_TRUE(Physics2D::OverlapPoint({100, 0}));
    rb->SetBodyType(RigidbodyType2D::Static);
    EXPECT_TRUE(Physics2D::OverlapPoint({100, 0}));
    rb->SetPosition({200, 0});
    EXPECT_TRUE(Physics2D::OverlapPoint({200, 0}));
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    rb->SetEnabled(false);  // the collider becomes static where it is
    EXPECT_TRUE(Physics2D::OverlapPoint({200, 0}));
    World().Destroy(a);
    Step();
    EXPECT_FALSE(Physics2D::OverlapPoint({200, 0}));
    // The ray spans x 150 to 250 and would cross the ball's old place at 200.
    EXPECT_FALSE(Physics2D::Raycast({150, 0}, {1, 0}, 100));
}

TEST_F(QueryIndexTest, EqualDistancesGoToTheFirstCreated) {
    // This box covers y 0 to 10 and the next one -10 to 0, so the ray at y = 0 touches both at the
    // same distance and creation order has to decide.
    SceneObject* first = Wall("first", {50, 5}, {10, 10});
    Wall("second", {50, -5}, {10, 10});
    // The ray runs exactly along their shared edge: both are hit at x = 45.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.Object(), first);
}

}  // namespace
}  // namespace PhysicsTest
