// The grid over a headless scene: walls found by the physics point test, and debug templates.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/pathfinding/GridPathfinding.h"

namespace GridPathfindingSystem {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// Layers are bit positions: the tests pass 1 << 9 = 512 as the mask, and layer 3 has a different
// bit, so that mask leaves it out.
constexpr int WALL_LAYER = 9;
constexpr int OTHER_LAYER = 3;

// Gives each test a fresh runtime with a physics system, so colliders added through Box can be
// found by the grid's wall scan without a step being run.
class SceneGrid : public testing::Test {
protected:
    SceneGrid() {
        Engine::PhysicsSystem::Settings settings;
        settings.loadCollisionMatrix = false;
        runtime.AddSystem<Engine::PhysicsSystem>(settings);
    }

    void Box(Vector2 center, Vector2 size, int layer, bool trigger = false) {
        Engine::SceneObject* o = runtime.GetWorld().CreateObject("box");
        o->SetLayer(layer);
        o->GetTransform().SetPosition({center.x, center.y, 0.0f});
        auto* box = o->AddComponent<Engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetTrigger(trigger);
    }

    // Collects walls as a set, so a comparison covers the whole grid: a wall too many fails as
    // surely as one too few, and scan order does not matter.
    std::set<std::pair<int, int>> Walls(const GridPathfinding& grid) const {
        std::set<std::pair<int, int>> walls;
        for (int x = 0; x < grid.GetMapWidth(); ++x)
            for (int y = 0; y < grid.GetMapHeight(); ++y)
                if (grid.IsWall(x, y)) walls.emplace(x, y);
        return walls;
    }

    Engine::Runtime runtime;
};

TEST_F(SceneGrid, RaycastWalkableMarksExactlyTheNodesInsideWallColliders) {
    // Grid nodes at 100 + 5i, 50 + 5j.
    GridPathfinding grid(Vector3(100.0f, 50.0f, 4.0f), Vector3(150.0f, 80.0f, 0.0f), 5.0f);
    // The box spans 118.5 to 125.5 in x and 58.5 to 65.5 in y, so the nodes at 120 and 125 by 60
    // and 65 fall inside.
    Box({122.0f, 62.0f}, {7.0f, 7.0f}, WALL_LAYER);       // holds (120|125, 60|65): nodes (4|5, 2|3)
    Box({101.0f, 51.0f}, {3.0f, 3.0f}, WALL_LAYER);       // holds the corner node (0, 0)
    // This box and the trigger below sit right on nodes (8, 4) and (2, 4), so either one would
    // show up in the result if the layer mask or the trigger rule were ignored.
    Box({140.0f, 70.0f}, {3.0f, 3.0f}, OTHER_LAYER);      // not in the mask
    Box({110.0f, 70.0f}, {3.0f, 3.0f}, WALL_LAYER, true);  // a trigger volume: queries pass through
    // It spans 130.5 to 134.5 by 55.5 to 59.5, which just misses the nodes at 130, 135, 55 and 60.
    // A test by overlap with whole cells would wrongly mark something here.
    Box({132.5f, 57.5f}, {4.0f, 4.0f}, WALL_LAYER);       // between nodes, holds none
    // Node (9, 5) lies at (145, 75), where there is no collider. Its staying a wall shows that the
    // scan adds walls and does not clear those set earlier.
    grid.SetWalkable(9, 5, false);                         // already a wall: stays one

    grid.RaycastWalkable(1 << WALL_LAYER);
    const std::set<std::pair<int, int>> expected = {{0, 0}, {4, 2}, {4, 3}, {5, 2}, {5, 3}, {9, 5}};
    EXPECT_EQ(Walls(grid), expected);
}

TEST_F(SceneGrid, EmptyMaskOrNoCollidersLeavesEveryNodeFree) {
    GridPathfinding grid(Vector3(), Vector3(40.0f, 40.0f, 0.0f), 5.0f);
    grid.RaycastWalkable(1 << WALL_LAYER);
    EXPECT_TRUE(Walls(grid).empty());
    // Spans -5 to 25 on both axes, so a scan with the right mask would block at least the 25 nodes
    // from (0, 0) to (4, 4). Only the zero mask keeps them free.
    Box({10.0f, 10.0f}, {30.0f, 30.0f}, WALL_LAYER);
    grid.RaycastWalkable(0);
    EXPECT_TRUE(Walls(grid).empty());
}

TEST_F(SceneGrid, PrintMapPlacesOneTemplatePerNode) {
    GridPathfinding grid(3, 2, 5.0f, Vector3(10.0f, 20.0f, 1.0f));
    grid.SetWalkable(1, 1, false);
    const Engine::ObjectTemplate free("Free", "test", Engine::Json{{"name", "Free"}});
    const Engine::ObjectTemplate blocked("Blocked", "test", Engine::Json{{"name", "Blocked"}});
    // Objects are read from this index on, so whatever the world held before PrintMap does not
    // count.
    const std::size_t before = runtime.GetWorld().ObjectCount();
    grid.PrintMap(free, blocked);
    std::vector<std::pair<std::string, Vector3>> placed;
    const auto& objects = runtime.GetWorld().Objects();
    for (std::size_t i = before; i < objects.size(); ++i)
        placed.emplace_back(objects[i]->Name(), objects[i]->GetTransform().Position());
    // The order matters as well: x is the outer loop and y the inner one. A node's place is the
    // origin plus 5 per index, so the blocked node (1, 1) lands at (10 + 5, 20 + 5), with z taken
    // from the origin.
    const std::vector<std::pair<std::string, Vector3>> expected = {
        {"Free", {10, 20, 1}}, {"Free", {10, 25, 1}}, {"Free", {15, 20, 1}},
        {"Blocked", {15, 25, 1}}, {"Free", {20, 20, 1}}, {"Free", {20, 25, 1}}};
    EXPECT_EQ(placed, expected);
}

}  // namespace
}  // namespace GridPathfindingSystem

namespace GridPathfindingSystem {
namespace {

// The shared grid belongs to its scene: the next scene starts without one, whoever owns the grid.
TEST(SceneOwnedGrid, TheNextSceneStartsWithoutTheSharedGrid) {
    // Declared outside both blocks so that this grid outlives the second scene.
    std::unique_ptr<GridPathfinding> kept;
    {
        Engine::World scene;
        // The reference is good only inside this block, as the grid goes away with the scene.
        GridPathfinding& owned = GridPathfinding::CreateForScene(Vector3(), Vector3(20, 20, 0), 5.0f);
        EXPECT_EQ(GridPathfinding::instance, &owned);
        EXPECT_EQ(owned.GetMapWidth(), 4);
    }
    EXPECT_EQ(GridPathfinding::instance, nullptr) << "the scene's own grid went with it";
    {
        Engine::World scene;
        // Constructing a grid directly also makes it the shared instance, without CreateForScene.
        // Ownership stays with the unique_ptr, so the end of the scene must clear the pointer but
        // leave the grid alive.
        kept = std::make_unique<GridPathfinding>(Vector3(), Vector3(10, 10, 0), 5.0f);
        EXPECT_EQ(GridPathfinding::instance, kept.get());
    }
    EXPECT_EQ(GridPathfinding::instance, nullptr) << "a grid kept by its maker is no longer the scene's";
    EXPECT_EQ(kept->GetMapWidth(), 2) << "and stays usable for its maker";
}

}  // namespace
}  // namespace GridPathfindingSystem
