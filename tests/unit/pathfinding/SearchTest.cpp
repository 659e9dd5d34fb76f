#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/pathfinding/GridPathfinding.h"
#include "tests/support/AllocationCounter.h"
#include "tests/unit/pathfinding/GridBuilder.h"

namespace GridPathfindingSystem {
namespace {

using Path = std::vector<std::pair<int, int>>;

TEST(Search, ShortStraightPathOpensBothNeighboursOfTheStart) {
    GridPathfinding grid(4, 4, 1.0f, Engine::Vector3());
    EXPECT_EQ(Coordinates(grid.findPath(0, 0, 2, 0)), (Path{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(grid.GetLastExpansionCount(), 2);
    const PathNode* north = grid.GetNode(0, 1);
    EXPECT_EQ(north->gValue, 10);
    EXPECT_EQ(north->hValue, 3);
    EXPECT_EQ(north->fValue, 13);
    const PathNode* east = grid.GetNode(1, 0);
    EXPECT_EQ(east->gValue, 10);
    EXPECT_EQ(east->hValue, 1);
    EXPECT_EQ(east->fValue, 11);
    // The node that found the target stays open; the start is closed.
    EXPECT_TRUE(east->isOnOpenList);
    EXPECT_FALSE(east->isOnClosedList);
    EXPECT_TRUE(grid.GetNode(0, 0)->isOnClosedList);
    EXPECT_EQ(grid.GetNode(2, 0)->parent, east);
}

TEST(Search, DiagonalTargetExpandsInTieOrder) {
    // Expansions: (0,0) (1,0) (0,1) (0,2) (2,0) (1,1) (2,1); the parents below exist only in that order.
    GridPathfinding grid(4, 4, 1.0f, Engine::Vector3());
    EXPECT_EQ(Coordinates(grid.findPath(0, 0, 2, 2)), (Path{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}));
    EXPECT_EQ(grid.GetLastExpansionCount(), 7);
    const Path closed = {{0, 0}, {1, 0}, {0, 1}, {0, 2}, {2, 0}, {1, 1}};
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            const bool expected = std::find(closed.begin(), closed.end(), std::make_pair(x, y)) != closed.end();
            EXPECT_EQ(grid.GetNode(x, y)->isOnClosedList, expected) << x << "," << y;
        }
    }
    EXPECT_EQ(grid.GetNode(1, 1)->parent, grid.GetNode(1, 0));
    EXPECT_EQ(grid.GetNode(1, 2)->parent, grid.GetNode(0, 2));
    EXPECT_EQ(grid.GetNode(2, 1)->parent, grid.GetNode(2, 0));
    EXPECT_EQ(grid.GetNode(3, 0)->parent, grid.GetNode(2, 0));
    EXPECT_TRUE(grid.GetNode(0, 3)->isOnOpenList);
}

TEST(Search, TrivialAndHopelessSearches) {
    auto grid = GridFromRows({
        ".....",
        ".#...",
        "#.#..",
        ".#...",
    });
    // Same node.
    EXPECT_EQ(Coordinates(grid->findPath(3, 3, 3, 3)), (Path{{3, 3}}));
    // (1, 1) is boxed in by walls: one expansion, no path.
    EXPECT_TRUE(grid->findPath(1, 1, 4, 0).empty());
    EXPECT_EQ(grid->GetLastExpansionCount(), 1);
    // A wall target is accepted as soon as a neighbour of it is expanded.
    EXPECT_EQ(Coordinates(grid->findPath(4, 2, 2, 1)), (Path{{4, 2}, {3, 2}, {2, 2}, {2, 1}}));
    // A wall start opens nothing but still sees a target next to it.
    EXPECT_EQ(Coordinates(grid->findPath(0, 1, 1, 1)), (Path{{0, 1}, {1, 1}}));
    EXPECT_TRUE(grid->findPath(0, 1, 0, 3).empty());
    // Indices outside the grid find nothing.
    EXPECT_TRUE(grid->findPath(-1, 0, 2, 2).empty());
    EXPECT_TRUE(grid->findPath(0, 0, 5, 0).empty());
}

TEST(Search, TheWeightOfTheNodeLeftIsPaid) {
    auto grid = GridFromRows({".5.."});
    EXPECT_EQ(Coordinates(grid->findPath(0, 0, 3, 0)), (Path{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(grid->GetNode(1, 0)->gValue, 10);  // entering costs nothing extra
    EXPECT_EQ(grid->GetNode(2, 0)->gValue, 70);  // leaving weight 50 costs 60
}

TEST(Search, WeightsMakeTheSearchGoAround) {
    // Leaving a 9 costs 100; the two ways around tie, and the later-opened south side wins.
    auto grid = GridFromRows({
        ".....",
        ".999.",
        ".....",
    });
    EXPECT_EQ(Coordinates(grid->findPath(0, 1, 4, 1)), (Path{{0, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}}));
}

TEST(Search, MoveFlagsForbidLeavingInThatDirection) {
    GridPathfinding grid(3, 2, 1.0f, Engine::Vector3());
    grid.GetNode(0, 0)->moveEast = false;
    EXPECT_EQ(Coordinates(grid.findPath(0, 0, 2, 0)), (Path{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {2, 0}}));
    grid.GetNode(0, 0)->moveNorth = false;
    EXPECT_TRUE(grid.findPath(0, 0, 2, 0).empty());
    EXPECT_FALSE(grid.findPath(2, 0, 0, 0).empty());  // entering is still allowed
}

TEST(Search, ExpansionCapAndItsLogLine) {
    struct Case {
        int distance;
        bool found;
        bool logged;
    };
    // A corridor one node high expands exactly one node per step.
    const Case cases[] = {{59999, true, false}, {60000, true, true}, {60001, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        GridPathfinding grid(c.distance + 1, 1, 1.0f, Engine::Vector3());
        Engine::LogCapture log;
        const std::vector<PathNode*> path = grid.findPath(0, 0, c.distance, 0);
        EXPECT_EQ(!path.empty(), c.found);
        if (c.found) {
            EXPECT_EQ(path.size(), static_cast<std::size_t>(c.distance) + 1);
        }
        EXPECT_EQ(grid.GetLastExpansionCount(), std::min(c.distance, GridPathfinding::MAX_EXPANSIONS));
        EXPECT_EQ(log.Count("iteration overload"), c.logged ? 1 : 0);
    }
}

TEST(Search, SelfParentEndsThePathWithALogLine) {
    // A start linked to itself opens itself as its own child.
    GridPathfinding grid(4, 1, 1.0f, Engine::Vector3());
    PathNode* start = grid.GetNode(0, 0);
    start->north = start;
    Engine::LogCapture log;
    EXPECT_EQ(Coordinates(grid.findPath(0, 0, 2, 0)), (Path{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(log.Count("parent == child"), 1);
}

TEST(Search, LaterSearchesDoNotSeeEarlierOnes) {
    auto grid = GridFromRows({
        "......",
        ".####.",
        "......",
    });
    const Path around = Coordinates(grid->findPath(0, 1, 5, 1));
    grid->findPath(5, 0, 0, 2);
    grid->findPath(2, 2, 2, 2);
    EXPECT_EQ(Coordinates(grid->findPath(0, 1, 5, 1)), around);
    EXPECT_EQ(grid->GetNode(0, 1)->parent, nullptr);  // the start of the last search
}

TEST(Search, SteadyStateAllocatesOnlyTheReturnedLists) {
    GridPathfinding grid(60, 60, 5.0f, Engine::Vector3());
    for (int x = 10; x < 50; ++x) grid.SetWalkable(x, 30, false);
    grid.findPath(0, 0, 59, 59);  // warm-up
    {
        AllocationCounter::Scope scope;
        std::vector<PathNode*> path = grid.findPath(20, 5, 25, 55);
        EXPECT_FALSE(path.empty());
        EXPECT_EQ(scope.Allocations(), 1u);
    }
    {
        AllocationCounter::Scope scope;
        PathRoute route = grid.GetPathRouteWithShortcuts(Engine::Vector3(100, 20, 0), Engine::Vector3(120, 280, 0));
        EXPECT_GE(route.pathVectorList.size(), 2u);
        EXPECT_EQ(scope.Allocations(), 2u);
    }
    // Into a buffer the caller keeps: nothing once the buffer has held a route as long.
    std::vector<Engine::Vector3> points;
    grid.GetPathRouteWithShortcuts(Engine::Vector3(0, 0, 0), Engine::Vector3(295, 295, 0), points);
    {
        AllocationCounter::Scope scope;
        grid.GetPathRouteWithShortcuts(Engine::Vector3(100, 20, 0), Engine::Vector3(120, 280, 0), points);
        EXPECT_GE(points.size(), 2u);
        EXPECT_EQ(scope.Allocations(), 0u);
    }
}

}  // namespace
}  // namespace GridPathfindingSystem
