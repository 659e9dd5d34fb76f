/*
 * Checks that collider components produce the shapes that physics queries should hit. A test
 * typically places an object, sets up its collider and probes with OverlapPoint or Raycast at
 * spots just inside and just outside the expected outline. New and resized colliders are queried
 * at once, while a moved transform and a destroyed component are checked after Step().
 */
#include <cmath>

#include "engine/core/Log.h"
#include "tests/unit/physics/PhysicsTestSupport.h"

namespace PhysicsTest {
namespace {

using namespace Engine;

using ColliderTest = PhysicsFixture;

TEST_F(ColliderTest, OffsetMovesTheShape) {
    SceneObject* o = Wall("w", {0, 0}, {10, 10});
    // The box now covers x from 15 to 25, so the object's own position lies outside it.
    o->GetComponent<BoxCollider2D>()->SetOffset({20, 0});
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
    EXPECT_TRUE(Physics2D::OverlapPoint({20, 0}));
}

TEST_F(ColliderTest, ShapesFollowTheTransformsScaleAndRotation) {
    SceneObject* o = Object("w", {0, 0});
    o->GetTransform().SetLocalScale({4, 1, 1});
    o->GetTransform().SetAngle(90);
    o->AddComponent<BoxCollider2D>()->SetSize({10, 2});  // 40 × 2, turned upright
    // Scale applies before rotation: the long side reaches 20 up and down, and the shape is only 1
    // wide to either side of the axis.
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 19}));
    EXPECT_FALSE(Physics2D::OverlapPoint({19, 0}));
}

TEST_F(ColliderTest, StaticColliderMovedByCodeFollowsAtTheNextStep) {
    SceneObject* o = Wall("w", {0, 0}, {10, 10});
    o->GetTransform().SetPosition({100, 0, 0});
    Step();
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
    EXPECT_TRUE(Physics2D::OverlapPoint({100, 0}));
}

TEST_F(ColliderTest, CapsuleHasRoundEnds) {
    SceneObject* o = Object("c", {0, 0});
    auto* capsule = o->AddComponent<CapsuleCollider2D>();
    capsule->SetSize({10, 30});  // radius 5, straight part from y = -10 to 10
    RaycastHit2D top = Physics2D::Raycast({0, 100}, {0, -1}, 200);
    ASSERT_TRUE(top);
    // The straight part ends at y = 10 and the round cap adds its radius of 5.
    EXPECT_NEAR(top.point.y, 15.0f, 1e-3f);
    RaycastHit2D side = Physics2D::Raycast({-100, 0}, {1, 0}, 200);
    EXPECT_NEAR(side.point.x, -5.0f, 1e-3f);
    // Near the corner of the bounding box the capsule is rounded away.
    EXPECT_FALSE(Physics2D::OverlapPoint({4.5f, 14.5f}));
    // The same height on the axis is inside, since it is 4.5 from the cap's centre at (0, 10). The
    // point before it is about 6.4 away, more than the radius.
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 14.5f}));
    // Mass as a stadium: 10×20 box plus one circle of radius 5.
    auto* rb = o->AddComponent<Rigidbody2D>();
    // The expected mass equals the area, 200 + 78.54, which means a density of one.
    EXPECT_NEAR(rb->Mass(), 200.0f + 3.14159265f * 25.0f, 0.05f);
    // Direction and size are swapped together, so the capsule keeps its form but lies down and now
    // ends at x = 15.
    capsule->SetDirection(CapsuleDirection2D::Horizontal);
    capsule->SetSize({30, 10});
    EXPECT_NEAR(Physics2D::Raycast({100, 0}, {-1, 0}, 200).point.x, 15.0f, 1e-3f);
}

TEST_F(ColliderTest, ConcavePolygonIsTriangulated) {
    SceneObject* o = Object("L", {0, 0});
    auto* polygon = o->AddComponent<PolygonCollider2D>();
    // An L: 20 wide, 20 high, the upper-right 10×10 quarter cut away (clockwise on purpose).
    polygon->SetPoints({{0, 0}, {0, 20}, {10, 20}, {10, 10}, {20, 10}, {20, 0}});
    // One probe in each arm and one in the cut-away quarter.
    EXPECT_TRUE(Physics2D::OverlapPoint({5, 15}));
    EXPECT_TRUE(Physics2D::OverlapPoint({15, 5}));
    EXPECT_FALSE(Physics2D::OverlapPoint({15, 15}));
    RaycastHit2D hit = Physics2D::Raycast({15, 30}, {0, -1}, 100);
    ASSERT_TRUE(hit);
    // The ray must enter the notch. Filling the L out to its convex hull would stop it at y = 15,
    // on the line from (10, 20) to (20, 10).
    EXPECT_NEAR(hit.point.y, 10.0f, 1e-3f);
}

TEST_F(ColliderTest, ConvexPolygonOfManyPoints) {
    SceneObject* o = Object("disc", {0, 0});
    std::vector<Vector2> points;
    // The 16 corners lie on a circle of radius 10 with the first at (10, 0). The flat sides come
    // no closer to the centre than about 9.8, so 9 is inside and 10.5 outside.
    for (int i = 0; i < 16; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / 16.0f;
        points.push_back({10 * std::cos(a), 10 * std::sin(a)});
    }
    o->AddComponent<PolygonCollider2D>()->SetPoints(points);
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}));
    EXPECT_TRUE(Physics2D::OverlapPoint({9, 0}));
    EXPECT_FALSE(Physics2D::OverlapPoint({10.5f, 0}));
}

TEST_F(ColliderTest, WallGeometryFromRectangles) {
    SceneObject* o = Object("walls", {100, 0});
    auto* walls = o->AddComponent<WallGeometryCollider2D>();
    // Each rectangle is x, y, width, height from its lower-left corner, relative to the object.
    // With the object at x = 100 the second covers 110 to 150 by 40 to 50, so (140, 45) hits and
    // (140, 25) misses.
    walls->SetRects({{0, 0, 10, 50}, {10, 40, 40, 10}});
    EXPECT_TRUE(Physics2D::OverlapPoint({105, 25}));
    EXPECT_TRUE(Physics2D::OverlapPoint({140, 45}));
    EXPECT_FALSE(Physics2D::OverlapPoint({140, 25}));
    EXPECT_EQ(Physics2D::Raycast({0, 25}, {1, 0}, 500).point.x, 100.0f);
    EXPECT_EQ(&Physics2D::OverlapPoint({140, 45})->Owner(), o);
}

TEST_F(ColliderTest, TilesMergeIntoFewRectangles) {
    // 4 × 3, row 0 at the bottom:
    //   row 2: # # . .
    //   row 1: # # . #
    //   row 0: # # # #
    std::vector<std::uint8_t> solid = {1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 0};
    auto rects = WallGeometryCollider2D::RectsFromTiles(solid, 4, 3, 5.0f, {0, 0});
    float area = 0;
    for (const WallRect& r : rects) area += r.width * r.height;
    // Nine solid tiles of 5 by 5 give 225. A tile covered twice would raise the sum and a lost one
    // would lower it.
    EXPECT_EQ(area, 9 * 25.0f);
    // Three are enough, for example the full bottom row, the 2 × 2 block above it on the left and
    // the single tile at (3, 1): 4 + 4 + 1 = 9.
    EXPECT_LE(rects.size(), 3u);
    SceneObject* o = Object("tiles", {0, 0});
    o->AddComponent<WallGeometryCollider2D>()->SetRects(rects);
    EXPECT_TRUE(Physics2D::OverlapPoint({2.5f, 12.5f}));
    // This is the middle of the empty tile (2, 1), between solid neighbours, so a merge across the
    // gap would show here.
    EXPECT_FALSE(Physics2D::OverlapPoint({12.5f, 7.5f}));
    EXPECT_TRUE(Physics2D::OverlapPoint({17.5f, 7.5f}));
    // An empty tile list gives no rectangles even though the stated size is 4 × 3.
    EXPECT_TRUE(WallGeometryCollider2D::RectsFromTiles({}, 4, 3, 5.0f).empty());
}

TEST_F(ColliderTest, DegenerateShapesAreSkippedWithAWarning) {
    LogCapture log;
    SceneObject* o = Object("flat", {0, 0});
    // Three ways to have no area: a box without width, a polygon whose points lie on one line and
    // a circle without radius.
    o->AddComponent<BoxCollider2D>()->SetSize({0, 10});
    o->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 1}, {2, 2}});
    o->AddComponent<CircleCollider2D>()->SetRadius(0);
    // Adds a body whose colliders offer no usable shape, and the steps below must cope with that.
    o->AddComponent<Rigidbody2D>();
    Step(2);
    EXPECT_TRUE(log.Contains("too small or flat"));
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
}

TEST_F(ColliderTest, DebugShapesListEveryShape) {
    Wall("wall", {0, 0}, {10, 10});
    Ball("ball", {50, 0}, 5);
    TriggerBox("zone", {0, 50}, {10, 10});
    std::vector<PhysicsDebugShape> shapes;
    Physics().CollectDebugShapes(shapes);
    // Asserts rather than expects, because the lines below index three entries. They also rely on
    // the shapes coming in the order of creation.
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0].kind, PhysicsDebugShape::Kind::Polygon);
    EXPECT_EQ(shapes[0].vertexCount, 4);
    EXPECT_EQ(shapes[0].body, PhysicsDebugShape::BodyKind::Static);
    // Takes the largest x over the corners, so the check does not depend on which corner comes
    // first.
    float maxX = -1e9f;
    for (int i = 0; i < 4; ++i) maxX = std::max(maxX, shapes[0].vertices[i].x);
    EXPECT_NEAR(maxX, 5.0f, 1e-4f);
    EXPECT_EQ(shapes[1].kind, PhysicsDebugShape::Kind::Circle);
    EXPECT_EQ(shapes[1].center, Vector2(50, 0));
    EXPECT_EQ(shapes[1].radius, 5.0f);
    EXPECT_EQ(shapes[1].body, PhysicsDebugShape::BodyKind::Dynamic);
    EXPECT_TRUE(shapes[2].isTrigger);
}

TEST_F(ColliderTest, RemovingACollidersComponentTakesItOut) {
    SceneObject* o = Wall("w", {0, 0}, {10, 10});
    // Destroys only the component; the object itself stays in the world. The checks wait for a
    // step, so nothing is claimed about queries made before it.
    World().Destroy(o->GetComponent<BoxCollider2D>());
    Step();
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
    EXPECT_EQ(Physics().ColliderCount(), 0u);
}

}  // namespace
}  // namespace PhysicsTest
