// Walking on grid routes: re-planning rules, the reach distance, standing without a route or grid.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneManager.h"
#include "game/enemies/EnemyPathfindingMovement.h"
#include "game/enemies/EnemyTargeting.h"
#include "game/pathfinding/GridPathfinding.h"
#include "tests/scene/enemies/EnemyRoomFixture.h"

using GridPathfindingSystem::GridPathfinding;

namespace {
// An archer whose own behaviour has no target, so the test alone drives its movement.
EnemyPathfindingMovement& Walker(Enemy& enemy) {
    // With no target the enemy's behaviour has no reason to ask for routes of its own, which is
    // what lets the tests compare search counts exactly.
    enemy.GetEnemyMain()->GetEnemyTargeting()->SetGetTarget(nullptr);
    return *enemy.GetEnemyMain()->GetEnemyPathfindingMovement();
}
}  // namespace

TEST_F(EnemyRoom, ChasingAMovingTargetPlansAtMostEveryTenthOfASecond) {
    Teleport(-100, -60);
    Enemy& enemy = Spawn(Enemy::EnemyType::Archer, 90, 55);
    HandTarget target;
    target.position = {-40, 55, 0};
    enemy.GetEnemyMain()->GetEnemyTargeting()->SetGetTarget([&target] { return &target; });
    Run(1);
    EnemyPathfindingMovement& movement = *enemy.GetEnemyMain()->GetEnemyPathfindingMovement();
    // Read after the first frame, so the search that starts the chase is not part of the count.
    const int before = movement.GetSearchCount();
    // The target changes node every frame; the archer asks every frame.
    for (int i = 0; i < 60; ++i) {
        // One unit a frame is 6 units in 0.1 s, more than the 5 units between neighbouring nodes.
        // Each time a search is allowed again the target has a new node, so reuse of an unchanged
        // route cannot hide a broken time limit.
        target.position.x += 1.0f;
        Run(1);
    }
    const int searches = movement.GetSearchCount() - before;
    // Sixty frames hold ten intervals of 0.1 s, and one more search can fall on the edge. The
    // lower bound of 8 leaves room for intervals stretched to whole frames.
    EXPECT_LE(searches, 11) << "one second: at most one search per 0.1 s";
    EXPECT_GE(searches, 8) << "a moving target is followed";
    EXPECT_LT(enemy.GetPosition().x, 90.0f - 20.0f) << "it walks towards the target";
}

TEST_F(EnemyRoom, AnUnchangedStartTargetAndGridReuseTheLastRoute) {
    Enemy& enemy = Spawn(Enemy::EnemyType::Archer, 0, 50);
    Run(1);
    EnemyPathfindingMovement& movement = Walker(enemy);
    Run(6);
    // A target on the enemy's own node: the enemy stays where it is, so nothing a search reads changes.
    movement.SetTargetPosition({1, 51, 0});
    // Taken after the first request, so that request's own search is already included and the
    // count should stand still from here.
    const int first = movement.GetSearchCount();
    for (int i = 0; i < 60; ++i) {
        // A whole second of timed requests is about ten times the shortest gap between searches,
        // so it is the unchanged nodes, not the timer, that must hold the count.
        movement.MoveToTimer({1, 51, 0});
        Run(1);
    }
    EXPECT_EQ(movement.GetSearchCount(), first) << "the same start and target node: the same route";
    // Another target node: searched at once.
    movement.SetTargetPosition({-40, 50, 0});
    // From here to the end no frame runs, so the enemy keeps its start node. Each rise in the
    // count comes from the new target or from a grid change, and it has to happen inside the call.
    EXPECT_EQ(movement.GetSearchCount(), first + 1);
    ASSERT_TRUE(movement.HasRoute());
    movement.SetTargetPosition({-40, 50, 0});
    EXPECT_EQ(movement.GetSearchCount(), first + 1);
    // A wall dropped on the route: the same request searches again.
    GridPathfinding& grid = *Room().GetGrid();
    const Engine::Vector3 last = movement.GetPathVectorList().back();
    const Engine::Vector3 o = grid.GetWorldOffset();
    // Adding 0.5 before the cast picks the nearest node: with a node size of 5, a point 8 units
    // past the offset gives 2.1 and so node 2. The cast cuts towards zero, so this holds for
    // points not below the offset. The + 2 puts the blocked node two rows above the route's end,
    // beside the route and not on it.
    grid.SetWalkable(static_cast<int>((last.x - o.x) / grid.GetNodeSize() + 0.5f),
                     static_cast<int>((last.y - o.y) / grid.GetNodeSize() + 0.5f) + 2, false);
    movement.SetTargetPosition({-40, 50, 0});
    EXPECT_EQ(movement.GetSearchCount(), first + 2) << "any change of the grid's walkability searches again";
    movement.SetTargetPosition({-40, 50, 0});
    EXPECT_EQ(movement.GetSearchCount(), first + 2) << "and only once";
    // A node the straightened route passes between two of its points.
    const Engine::Vector3 mid = {-20, 50, 0};
    // The point (-20, 50) lies halfway along the straight line from the enemy to (-40, 50), so it
    // need not appear in the route's list of points.
    grid.SetWalkable(static_cast<int>((mid.x - o.x) / grid.GetNodeSize() + 0.5f),
                     static_cast<int>((mid.y - o.y) / grid.GetNodeSize() + 0.5f), false);
    movement.SetTargetPosition({-40, 50, 0});
    EXPECT_EQ(movement.GetSearchCount(), first + 3) << "a wall on the route";
}

TEST_F(EnemyRoom, AnEnemyRePlansThroughADoorThatOpensOffItsRoute) {
    // The centre block (x -20...20, y -10...10) stands between the enemy and its target; a door
    // through its middle opens while the enemy waits, its route around the block still free.
    Enemy& enemy = Spawn(Enemy::EnemyType::Archer, 0, 20);
    Run(1);
    EnemyPathfindingMovement& movement = Walker(enemy);
    const Engine::Vector3 target{0, -20, 0};
    movement.SetTargetPosition(target);
    ASSERT_TRUE(movement.HasRoute());
    // The largest distance of a route point from x = 0. It tells the two routes apart because the
    // block is centred there: a way round needs a point at 20 or more, a way through the middle
    // stays close to 0.
    auto widest = [&] {
        float x = 0.0f;
        for (const Engine::Vector3& point : movement.GetPathVectorList()) x = std::max(x, std::abs(point.x));
        return x;
    };
    // If the first route did not go round the block, the shorter route at the end would prove
    // nothing.
    ASSERT_GE(widest(), 20.0f) << "the closed door: around the block";
    const int before = movement.GetSearchCount();

    GridPathfinding& grid = *Room().GetGrid();
    const Engine::Vector3 o = grid.GetWorldOffset();
    const int column = static_cast<int>((0.0f - o.x) / grid.GetNodeSize() + 0.5f);
    // The door is three columns wide, and its rows run from y = -15 to 15, past the block's edges
    // at -10 and 10, so it joins the free floor on both sides.
    for (int y = static_cast<int>((-15.0f - o.y) / grid.GetNodeSize() + 0.5f);
         y <= static_cast<int>((15.0f - o.y) / grid.GetNodeSize() + 0.5f); ++y)
        for (int x = column - 1; x <= column + 1; ++x) grid.SetWalkable(x, y, true);

    movement.SetTargetPosition(target);
    // Start, target and the nodes of the old route are all unchanged. A check that looked just at
    // those would keep the detour, so the request has to notice a change elsewhere in the grid.
    EXPECT_EQ(movement.GetSearchCount(), before + 1) << "the opened door is seen at once";
    EXPECT_LT(widest(), 10.0f) << "straight through the door";
}

TEST_F(EnemyRoom, WithoutARouteTheEnemyStandsAndWaitsBeforeAskingAgain) {
    Enemy& enemy = Spawn(Enemy::EnemyType::Archer, 0, 50);
    Run(1);
    EnemyPathfindingMovement& movement = Walker(enemy);
    movement.SetTargetPosition({-40, 50, 0});
    Run(10);
    ASSERT_TRUE(movement.HasRoute());
    // The enemy must really be walking here; otherwise the zero direction checked later would hold
    // without the route being dropped.
    ASSERT_NE(movement.GetMoveDir().x, 0.0f);
    // Wall in the enemy's node's neighbours: nothing can be reached from where it stands.
    GridPathfinding& grid = *Room().GetGrid();
    const int ex = static_cast<int>((enemy.GetPosition().x - grid.GetWorldOffset().x) / grid.GetNodeSize() + 0.5f);
    const int ey = static_cast<int>((enemy.GetPosition().y - grid.GetWorldOffset().y) / grid.GetNodeSize() + 0.5f);
    // Blocks the 16 nodes on the edge of a 5 by 5 square and leaves the inner 3 by 3 free, so the
    // enemy can move on a little without standing on a blocked node, yet has no way out.
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            if (std::abs(dx) == 2 || std::abs(dy) == 2) grid.SetWalkable(ex + dx, ey + dy, false);
    Run(6);
    const int before = movement.GetSearchCount();
    movement.SetTargetPosition({-40, 50, 0});
    // The failed search counts as well, which makes before + 1 the starting value for the wait
    // measured below.
    EXPECT_EQ(movement.GetSearchCount(), before + 1);
    EXPECT_FALSE(movement.HasRoute());
    EXPECT_EQ(movement.GetMoveDir().x, 0.0f) << "an empty route must not leave the enemy gliding on";
    Run(2);
    const Engine::Vector2 v = enemy.GetEnemyMain()->GetEnemyRigidbody2D()->Velocity();
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.y, 0.0f);
    // Asking every frame: the next search waits at least half a second.
    int frames = 0;
    // The cap of 120 frames, two seconds, ends the loop if no new search comes; the upper bound
    // below then fails instead of the test hanging.
    while (movement.GetSearchCount() == before + 1 && frames < 120) {
        movement.MoveToTimer({-40, 50, 0});
        Run(1);
        ++frames;
    }
    // One frame of slack either way, because a search can fall only on a frame: roughly 29 to 61
    // frames pass.
    EXPECT_GE(frames * DT, 0.5f - DT);
    EXPECT_LE(frames * DT, 1.0f + DT);
}

TEST_F(EnemyRoom, ARoutePointExactlyFiveUnitsAwayCountsAsReached) {
    struct Case {
        float targetDx;
        bool moves;
    };
    // The enemy stands on a node's point; the first route point is the next node, 5 units on.
    for (const Case c : {Case{5.0f, false}, Case{15.0f, true}}) {
        Enemy& enemy = Spawn(Enemy::EnemyType::Archer, 0, 50);
        Run(1);
        EnemyPathfindingMovement& movement = Walker(enemy);
        // Body and transform are both put on the node's point, so neither keeps a slightly
        // different position from the first frame. The case depends on a distance of exactly 5.
        enemy.GetEnemyMain()->GetEnemyRigidbody2D()->SetPosition({0, 50});
        enemy.GetTransform().SetPosition({0, 50, 0});
        movement.SetTargetPosition({c.targetDx, 50, 0});
        ASSERT_TRUE(movement.HasRoute());
        EXPECT_FLOAT_EQ(Engine::Vector3::Distance(movement.GetPathVectorList()[0], {0, 50, 0}), 5.0f);
        Run(1);
        // The first frame just uses up the point that is already within reach; a direction towards
        // a further point shows one frame later.
        EXPECT_EQ(movement.GetMoveDir().x, 0.0f) << "reached at once, without a step";
        Run(1);
        // With the target 5 units away the reached point was the whole route, so the enemy stays.
        // With 15 there are points left, and it sets off.
        EXPECT_EQ(movement.GetMoveDir().x != 0.0f, c.moves) << "target " << c.targetDx;
        if (!c.moves) {
            EXPECT_FALSE(movement.HasRoute()) << "the only point was reached where it stands";
        }
        enemy.Damage(&P(), 1000);
        Run(1);
    }
}

TEST_F(EnemyRoom, SwitchedOffMidRouteTheEnemyResumesTheSamePoint) {
    Enemy& enemy = Spawn(Enemy::EnemyType::Archer, 40, 50);
    Run(1);
    EnemyPathfindingMovement& movement = Walker(enemy);
    movement.SetTargetPosition({-40, 55, 0});
    Run(10);
    // Index and timer are read before Disable, so the checks after the pause show that neither was
    // reset nor moved on while the component was off.
    const int index = movement.GetCurrentPathIndex();
    const float timer = movement.GetPathfindingTimer();
    movement.Disable();
    const Engine::Vector3 stopped = enemy.GetPosition();
    Run(30);
    // The 0.6 allows a small last step after the switch-off. An enemy still walking would be well
    // past it, as more than 3 units are expected from just 10 frames further down.
    EXPECT_NEAR(Engine::Vector3::Distance(enemy.GetPosition(), stopped), 0.0f, 0.6f);
    EXPECT_EQ(movement.GetCurrentPathIndex(), index);
    EXPECT_FLOAT_EQ(movement.GetPathfindingTimer(), timer);
    movement.Enable();
    Run(10);
    EXPECT_LT(enemy.GetPosition().x, stopped.x - 3.0f);
}

TEST_F(EnemyRoom, ChasersRoundTheCentreBlockWithoutSnagging) {
    // The player behind the far side of the centre block: every straightened leg must go round it.
    Teleport(-40, 0);
    Enemy& enemy = Spawn(Enemy::EnemyType::Charger, 40, 0);
    Run(1);
    EnemyPathfindingMovement& movement = Walker(enemy);
    int frames = 0;
    // Larger than any distance in the room, so the first measured one replaces it.
    float closest = 1e9f;
    while (frames < 600) {
        movement.MoveToTimer({-40, 0, 0});
        Run(1);
        ++frames;
        closest = std::min(closest, Engine::Vector3::Distance(enemy.GetPosition(), {-40, 0, 0}));
        // The player stands on the target point itself, so coming within 12 units counts as
        // arrival.
        if (closest < 12.0f) break;
    }
    EXPECT_LT(closest, 12.0f) << "reached the far side";
    // Round a 40-unit block from 80 units away at 30 units/s: well under 5 s if it never snags.
    EXPECT_LT(frames * DT, 5.0f);
}

TEST(EnemyWithoutGrid, StandsInsteadOfWalkingOrFailing) {
    TestSupport::GameSession session;
    ASSERT_TRUE(session.Load("PlayerTestRoom"));
    session.Frames(2);
    // The rest of the test means something only in a room without a grid, so a grid added to this
    // scene stops it here.
    ASSERT_EQ(GridPathfinding::instance, nullptr) << "this room lays no grid";
    Enemy* archer = Enemy::Create({40, 40, 0}, Enemy::EnemyType::Archer);
    ASSERT_NE(archer, nullptr);
    session.Frames(30);
    // Taken after 30 frames so that movement from the spawn itself is over; the 60 frames after it
    // must add none.
    const Engine::Vector3 settled = archer->GetPosition();
    session.Frames(60);
    EXPECT_NEAR(Engine::Vector3::Distance(archer->GetPosition(), settled), 0.0f, 0.01f);
    EXPECT_FALSE(archer->GetEnemyMain()->GetEnemyPathfindingMovement()->HasRoute());
}

TEST(EnemyRoomData, AGridRectangleBeyondReasonIsRefusedWithOneLineAndNoGrid) {
    struct Case {
        const char* upperRight;
        const char* why;
    };
    for (const Case c : {Case{"[1e9, 1e9]", "too many nodes"}, Case{"[-200, 80]", "upside down"}, Case{"[-120, -80]", "empty"}}) {
        // A new session for each case, so a grid or log line from one rectangle cannot reach the
        // next.
        TestSupport::GameSession session;
        // The environment has to name the content directory in ROLLFIRE_CONTENT, with the scene
        // file under its scenes folder.
        std::ifstream in(std::string(std::getenv("ROLLFIRE_CONTENT")) + "/scenes/EnemyTestRoom.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string scene = text.str();
        // Must match the scene file character for character, line breaks and indentation included.
        // If that file is laid out differently the assertion below stops the test, where a silent
        // miss would load the good rectangle.
        const std::string from = "\"gridUpperRight\": [\n      120,\n      80\n     ]";
        ASSERT_NE(scene.find(from), std::string::npos);
        scene.replace(scene.find(from), from.size(), std::string("\"gridUpperRight\": ") + c.upperRight);
        const std::string path = ::testing::TempDir() + "enemy-room-bad-grid.json";
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before the scene is loaded from it.
        std::ofstream(path) << scene;
        // Has to exist before the load, or a refusal logged during loading would be missed.
        Engine::LogCapture log;
        std::string error;
        ASSERT_TRUE(Engine::SceneManager::LoadSceneFileNow(path, error)) << error;
        session.Frames(60);
        EXPECT_EQ(GridPathfinding::instance, nullptr) << c.why;
        int refusals = 0;
        for (const Engine::LogLine& line : log.Lines())
            refusals += line.text.find("EnemyTestRoom: grid rectangle") != std::string::npos ? 1 : 0;
        // Counted after 60 frames, so a refusal repeated each frame would fail as surely as a
        // missing one.
        EXPECT_EQ(refusals, 1) << c.why;
    }
}
