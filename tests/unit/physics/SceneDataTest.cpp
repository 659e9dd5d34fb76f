/*
 * Builds scene objects from JSON text and checks that their physics components take on the values
 * written there. Load takes the text through parsing, building and reference resolving, then hands
 * the finished objects to the fixture's world, where queries and steps can reach them. The first
 * test covers a valid scene, the second the errors raised for bad field values.
 */
#include <nlohmann/json.hpp>

#include "engine/scene/LoadContext.h"
#include "engine/scene/LoadError.h"
#include "engine/scene/SceneBuilder.h"
#include "tests/unit/physics/PhysicsTestSupport.h"

namespace PhysicsTest {
namespace {

using namespace Engine;

class SceneDataTest : public PhysicsFixture {
protected:
    // The component types must be registered before a scene can name them. The fixture is built
    // anew for each test, so registering again in the same process has to work.
    SceneDataTest() { RegisterPhysicsComponents(); }

    // References are resolved while the builder still holds the objects, and the world adopts them
    // last. If an earlier stage throws, the world is left untouched.
    void Load(const char* text) {
        LoadContext context("test.json");
        SceneBuilder builder(context);
        builder.BuildAll(nlohmann::json::parse(text));
        context.ResolveReferences(builder.Roots());
        World().Adopt(builder.TakeObjects());
    }
};

TEST_F(SceneDataTest, BodiesAndCollidersFromSceneData) {
    // A rect is x, y, width and height from its low corner, so the first wall has its left face at
    // x = 100. The player lists its collider before its body, and the two must still be joined.
    Load(R"([
      {"name": "Walls", "layer": 10, "components": [
        {"type": "WallGeometryCollider2D", "rects": [[100, -50, 10, 100], [-110, -50, 10, 100]]}]},
      {"name": "Zone", "position": [50, 0], "components": [
        {"type": "BoxCollider2D", "size": [10, 10], "isTrigger": true}]},
      {"name": "Player", "layer": 8, "components": [
        {"type": "CircleCollider2D", "radius": 5, "density": 2},
        {"type": "Rigidbody2D", "bodyType": "Dynamic", "drag": 0, "freezeRotation": true,
         "velocity": [60, 0], "collisionDetection": "Continuous"}]},
      {"name": "Crate", "position": [0, 40], "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic"},
        {"type": "CapsuleCollider2D", "size": [4, 10], "direction": "Horizontal", "offset": [1, 0]},
        {"type": "PolygonCollider2D", "points": [[0, 5], [-3, 8], [3, 8]]}]}
    ])");
    SceneObject* player = SceneObject::Find("Player");
    ASSERT_NE(player, nullptr);
    auto* rb = player->GetComponent<Rigidbody2D>();
    ASSERT_TRUE(rb->InSimulation());
    EXPECT_TRUE(rb->FreezeRotation());
    EXPECT_EQ(rb->CollisionDetection(), CollisionDetectionMode2D::Continuous);
    EXPECT_NEAR(rb->Mass(), 2 * 3.14159265f * 25.0f, 0.05f);
    EXPECT_EQ(player->GetComponent<CircleCollider2D>()->AttachedRigidbody(), rb);
    // The mask selects layer 10 alone, so the ray passes the player it starts in and the zone on
    // its way.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 500, 1 << 10).point.x, 100.0f);
    EXPECT_EQ(SceneObject::Find("Crate")->GetComponent<Rigidbody2D>()->BodyType(), RigidbodyType2D::Kinematic);
    // The points are relative to the crate at y = 40, which puts the polygon between y = 45 and
    // 48.
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 46}));   // the polygon
    // The point is 4 units left of the capsule's centre at x = 1, so the size of 10 has to count
    // along x. Half of 4 would reach only to x = -1.
    EXPECT_TRUE(Physics2D::OverlapPoint({-3, 40}));  // the capsule's left end (offset 1)
    Step(60);
    // On its way the player crosses the trigger zone from x = 45 to 55, which must not slow it.
    EXPECT_NEAR(player->GetTransform().Position().x, 60.0f, 0.01f);
}

TEST_F(SceneDataTest, BadFieldsFailWithAClearError) {
    try {
        Load(R"([{"name": "P", "components": [{"type": "Rigidbody2D", "bodyType": "Floating"}]}])");
        // FAIL records the failure and returns from the test, so the catch below never sees it.
        FAIL() << "expected a load error";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("Floating"), std::string::npos) << e.what();
    }
    try {
        // A rect needs four numbers and this one has three. The message must name the field, since
        // no single value is to blame.
        Load(R"([{"name": "W", "components": [{"type": "WallGeometryCollider2D", "rects": [[1, 2, 3]]}]}])");
        FAIL() << "expected a load error";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("rects"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace PhysicsTest
