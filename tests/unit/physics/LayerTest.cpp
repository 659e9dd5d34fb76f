/*
 * Checks how layers steer queries and contacts, and how the table of ignored layer pairs is filled
 * from JSON. The first tests change layers on live objects and look for the effect in ray casts
 * and in where a driven ball ends up. The parser tests feed text straight to Physics2D, and the
 * last two read the game's own config from the content directory. The table and the resource root
 * outlive a single test, so the fixture's destructor resets the table, and tests that change the
 * root put it back themselves.
 */
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Resources.h"
#include "engine/scene/Layers.h"
#include "tests/unit/physics/PhysicsTestSupport.h"

namespace PhysicsTest {
namespace {

using namespace Engine;

using LayerTest = PhysicsFixture;

// Layer numbers, not masks: a query takes 1 << number. They match the numbers that the config test
// below expects for these names.
constexpr int PLAYER = 8, ENEMY = 9, WALL = 10;

TEST_F(LayerTest, ColliderLayerFollowsTheObject) {
    SceneObject* wall = Wall("wall", {50, 0}, {10, 100}, ENEMY);
    auto* collider = wall->GetComponent<Collider2D>();
    EXPECT_EQ(collider->Layer(), ENEMY);
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 100, 1 << ENEMY));
    // There is no step between this change and the queries, so the filter has to see the new layer
    // at once.
    wall->SetLayer(WALL);
    EXPECT_EQ(collider->Layer(), WALL);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 100, 1 << ENEMY));
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 100, 1 << WALL));
    EXPECT_TRUE(Physics2D::OverlapPoint({50, 0}, 1 << WALL));
    EXPECT_FALSE(Physics2D::OverlapPoint({50, 0}, 1 << ENEMY));
}

TEST_F(LayerTest, CollisionMatrixLetsBodiesPassAndLayerChangesTakeEffect) {
    Physics2D::IgnoreLayerCollision(PLAYER, ENEMY);
    // Asked in the opposite order from the call above, because an ignored pair holds both ways.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(ENEMY, PLAYER));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(PLAYER, WALL));
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(PLAYER) & (1 << ENEMY), 0);
    SceneObject* blocker = Wall("blocker", {50, 0}, {10, 100}, ENEMY);
    SceneObject* ball = Ball("ball", {0, 0}, 5, PLAYER);
    // 60 units per second for 60 frames covers 60 units, past the blocker, which spans x 45 to 55.
    // The speed is set again at every step, so a contact cannot end the push for good.
    Drive(ball, {60, 0});
    Step(60);
    EXPECT_NEAR(ball->GetTransform().Position().x, 60.0f, 0.01f);  // went through
    // Back out, then the blocker joins a layer the player collides with.
    ball->GetTransform().SetPosition({0, 0, 0});
    // The ball must be back on the near side before stepping. Left at 60 it would already be
    // beyond the blocker and prove nothing.
    blocker->SetLayer(WALL);
    Step(60);
    // The face at 45 less the radius of 5 stops the centre at 40; the extra 0.5 allows for contact
    // tolerance.
    EXPECT_LT(ball->GetTransform().Position().x, 40.5f);
    // The body's own layer change counts too: now it passes the wall layer.
    Physics2D::IgnoreLayerCollision(ENEMY, WALL);
    ball->SetLayer(ENEMY);
    Step(60);
    // From about 40, another 60 units lead to about 100. A ball still blocked would stay near 40.
    EXPECT_GT(ball->GetTransform().Position().x, 80.0f);
}

TEST_F(LayerTest, ParsesIgnorePairsByNameOrNumber) {
    std::string error;
    // Names are resolved through the "layers" section of the same text, so "Projectile" means 14
    // here. A pair may mix a name with a number or name one layer twice.
    ASSERT_TRUE(Physics2D::ParseCollisionMatrix(R"({
        "layers": {"0": "Default", "8": "Player", "9": "Enemy", "14": "Projectile"},
        "collisions": {"ignore": [["Player", "Enemy"], [14, 14], ["Projectile", 0]]}
    })", error)) << error;
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 9));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(14, 14));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(0, 14));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 8));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 9));
    // Without a section everything collides.
    ASSERT_TRUE(Physics2D::ParseCollisionMatrix(R"({"layers": {"0": "Default"}})", error));
    // The second parse replaces the table instead of adding to it: this pair was ignored a moment
    // ago.
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 9));
}

TEST_F(LayerTest, BadCollisionSectionsAreReportedAndChangeNothing) {
    std::string error;
    // A marker pair set beforehand. If a failed parse cleared or partly rewrote the table, the
    // last check would lose it.
    Physics2D::IgnoreLayerCollision(3, 4);
    EXPECT_FALSE(Physics2D::ParseCollisionMatrix("{", error));
    EXPECT_FALSE(Physics2D::ParseCollisionMatrix(R"({"collisions": {"ignore": [["Nope", 1]]}})", error));
    EXPECT_NE(error.find("unknown layer name 'Nope'"), std::string::npos) << error;
    // Layers run from 0 to 31, one per mask bit, so 32 is the first number out of range.
    EXPECT_FALSE(Physics2D::ParseCollisionMatrix(R"({"collisions": {"ignore": [[1, 32]]}})", error));
    EXPECT_NE(error.find("0..31"), std::string::npos) << error;
    EXPECT_FALSE(Physics2D::ParseCollisionMatrix(R"({"collisions": {"ignore": [[1]]}})", error));
    EXPECT_FALSE(Physics2D::ParseCollisionMatrix(R"({"collisions": {"collide": []}})", error));
    EXPECT_FALSE(Physics2D::ParseCollisionMatrix(R"({"collisions": []})", error));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(3, 4));  // untouched by the failures
}

// Falls back to the working directory, so without the variable the tests must be started from the
// source root.
std::string SourceDir() {
    const char* env = std::getenv("ROLLFIRE_SOURCE");
    return env != nullptr ? env : ".";
}

TEST_F(LayerTest, TheGamesLayersFileHasTheNamedLayersAndAValidMatrix) {
    std::string root = SourceDir() + "/content";
    std::ifstream in(root + "/config/layers.json");
    ASSERT_TRUE(in) << "no content/config/layers.json under " << SourceDir();
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    // Parsed from text first, because this call gives an error message to print, while the load
    // below only returns success or failure.
    ASSERT_TRUE(Physics2D::ParseCollisionMatrix(text.str(), error)) << error;

    // No assertion that could leave the test early stands between here and the restore, so later
    // tests get their root back even when a load fails.
    std::string previousRoot = Resources::Root();
    Resources::SetRoot(root);
    EXPECT_TRUE(Layers::Load());
    EXPECT_TRUE(Physics2D::LoadCollisionMatrix());
    Resources::SetRoot(previousRoot);
    const std::pair<const char*, int> expected[] = {{"Default", 0}, {"TransparentFX", 1}, {"IgnoreRaycast", 2},
                                                    {"Water", 4},   {"UI", 5},            {"Player", 8},
                                                    {"Enemy", 9},   {"Wall", 10},         {"Shield", 11}};
    for (const auto& [name, number] : expected) EXPECT_EQ(Layers::NameToLayer(name), number) << name;
    // These names only have to exist; their numbers are left open.
    for (const char* name : {"Pickup", "Trigger", "Projectile", "Door"}) EXPECT_GE(Layers::NameToLayer(name), 0) << name;
    // The shuriken (a projectile trigger) must not die on trigger volumes or pickups.
    int projectile = Layers::NameToLayer("Projectile");
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(projectile, Layers::NameToLayer("Trigger")));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(projectile, Layers::NameToLayer("Pickup")));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(projectile, Layers::NameToLayer("Wall")));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(projectile, Layers::NameToLayer("Player")));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(Layers::NameToLayer("Player"), Layers::NameToLayer("Enemy")));
    // Undoes the loaded names. The fixture's destructor resets the collision table but not the
    // layer names.
    Layers::ResetToDefaults();
}

TEST_F(LayerTest, SystemLoadsTheMatrixFromTheContentRootWhenAsked) {
    // Drops the fixture's runtime so that only one physics system exists at a time. The fixture's
    // helpers must not be used after this, since they go through that runtime.
    runtime.reset();
    std::string previousRoot = Resources::Root();
    Resources::SetRoot(SourceDir() + "/content");
    Runtime rt;
    // The root must be set before this line, as the default settings read the file while the
    // system is being added.
    rt.AddSystem<PhysicsSystem>();  // loads config/layers.json
    Resources::SetRoot(previousRoot);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(14, 13));
}

}  // namespace
}  // namespace PhysicsTest
