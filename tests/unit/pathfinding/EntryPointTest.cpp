/*
 * Checks the ways into the grid search that sit above the bare node-to-node call: world points,
 * single map positions, lists of targets and a callback. The tests fix how a point becomes a node,
 * what happens when an end lies on a wall or outside, which of several targets wins, and how "no
 * result" differs from "an empty path". Grids are drawn as text with the highest y in the first
 * row, so the last row is y = 0.
 */
#include <gtest/gtest.h>

#include "game/pathfinding/GridPathfinding.h"
#include "tests/unit/pathfinding/GridBuilder.h"

namespace GridPathfindingSystem {
namespace {

using Engine::Vector3;
using Path = std::vector<std::pair<int, int>>;

TEST(WorldEntryPoints, PointsRoundToTheNearestNodeHalvesToEven) {
    GridPathfinding grid(10, 3, 5.0f, Vector3(0.0f, 0.0f, 4.0f));
    // 12.5 / 5 = 2.5 -> 2 and 17.5 / 5 = 3.5 -> 4; z is ignored.
    EXPECT_EQ(Coordinates(grid.GetPath(Vector3(12.5f, 1.0f, 9.0f), Vector3(17.5f, -1.0f, -9.0f))),
              (Path{{2, 0}, {3, 0}, {4, 0}}));
    // 13 / 5 = 2.6 -> 3 (truncation would give 2); points outside are clamped into the grid.
    EXPECT_EQ(Coordinates(grid.GetPath(Vector3(13.0f, 0.0f, 0.0f), Vector3(-40.0f, 0.0f, 0.0f))),
              (Path{{3, 0}, {2, 0}, {1, 0}, {0, 0}}));
}

TEST(WorldEntryPoints, EndsOnWallsMoveToTheNearestUsableNode) {
    auto grid = GridFromRows({
        "....",
        ".#..",
        "....",
    });
    // Start on the wall (1, 1) moves to (0, 2); the end (3, 1) is free.
    EXPECT_EQ(Coordinates(grid->GetPath(Vector3(1.0f, 1.0f, 0.0f), Vector3(3.0f, 1.0f, 0.0f))),
              (Path{{0, 2}, {1, 2}, {2, 2}, {2, 1}, {3, 1}}));
}

TEST(WorldEntryPoints, RoutesCarryWorldPoints) {
    GridPathfinding grid(4, 4, 5.0f, Vector3(100.0f, 200.0f, 3.0f));
    // Less the origin and divided by the cell size, the end is (10 / 5, 10 / 5), node (2, 2).
    const PathRoute plain = grid.GetPathRoute(Vector3(100.0f, 200.0f, 0.0f), Vector3(110.0f, 210.0f, 0.0f));
    EXPECT_EQ(Coordinates(plain.pathNodeList), (Path{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}));
    EXPECT_FALSE(plain.finalPos.has_value());

    // Node (2, 0) drops out, because the step from (1, 0) to (2, 1) can cut the corner. Points are
    // origin plus node times 5, so (2, 1) becomes (110, 205), and z is the origin's 3, not the 0
    // of the query.
    const PathRoute straight = grid.GetPathRouteWithShortcuts(Vector3(100.0f, 200.0f, 0.0f), Vector3(110.0f, 210.0f, 0.0f));
    EXPECT_EQ(straight.pathVectorList, (std::vector<Vector3>{{100.0f, 200.0f, 3.0f}, {105.0f, 200.0f, 3.0f},
                                                              {110.0f, 205.0f, 3.0f}, {110.0f, 210.0f, 3.0f}}));

    // 5 / 5 = 1 and 6 / 5 = 1.2 both round to 1, as do 5 / 5 and 4 / 5 = 0.8 for y: start and end
    // share node (1, 1), and one point is left.
    const PathRoute single = grid.GetPathRouteWithShortcuts(Vector3(105.0f, 205.0f, 0.0f), Vector3(106.0f, 204.0f, 0.0f));
    EXPECT_EQ(single.pathVectorList, (std::vector<Vector3>{{105.0f, 205.0f, 3.0f}}));

    // Built straight from a node list, the route has one point for each of the five nodes; the
    // added vector then goes to the end.
    PathRoute extended(plain.pathNodeList, Vector3(), 1.0f, MapPos(2, 2, 0.5f, 0.5f, false));
    EXPECT_EQ(extended.pathVectorList.size(), 5u);
    extended.AddVector(Vector3(9.0f, 9.0f, 9.0f));
    EXPECT_EQ(extended.pathVectorList.back(), Vector3(9.0f, 9.0f, 9.0f));
    EXPECT_TRUE(extended.finalPos->EqualsDeep(MapPos(2, 2, 0.5f, 0.5f, false)));
}

TEST(WorldEntryPoints, NoPathGivesAnEmptyRoute) {
    auto grid = GridFromRows({
        "..#..",
        "..#..",
    });
    // The wall fills column 2 from bottom to top, so the two sides are not connected.
    const PathRoute route = grid->GetPathRouteWithShortcuts(Vector3(0.0f, 0.0f, 0.0f), Vector3(4.0f, 1.0f, 0.0f));
    EXPECT_TRUE(route.pathNodeList.empty());
    EXPECT_TRUE(route.pathVectorList.empty());
}

TEST(WorldEntryPoints, TheBufferFormGivesTheRoutesPointsAndEmptiesTheBufferFirst) {
    auto grid = GridFromRows({
        "......",
        ".####.",
        "......",
        "..#..#",
        "..#..#",
    });
    struct Case {
        Vector3 start;
        Vector3 end;
        // A lower bound, since two forms that agreed on an empty result would pass the comparison
        // alone.
        std::size_t minPoints;
    };
    const Case cases[] = {
        {{0, 0, 0}, {5, 4, 0}, 3},  // around the bar
        {{0, 0, 0}, {4, 0, 0}, 2},  // past the post
        {{1, 2, 0}, {1, 2, 0}, 1},  // start and target on one node
        {{3, 0, 0}, {3, 4, 0}, 2},  // straightened where the line is clear
    };
    for (const Case& c : cases) {
        const PathRoute route = grid->GetPathRouteWithShortcuts(c.start, c.end);
        // Seven points that are on no route: any of them left in the buffer makes the comparison
        // fail.
        std::vector<Vector3> points(7, Vector3(-1.0f, -1.0f, -1.0f));
        grid->GetPathRouteWithShortcuts(c.start, c.end, points);
        EXPECT_EQ(points, route.pathVectorList) << c.start.x << "," << c.start.y << " to " << c.end.x << "," << c.end.y;
        EXPECT_GE(points.size(), c.minPoints);
    }
    // No route: an empty buffer, not the previous route.
    auto walled = GridFromRows({
        "..#..",
        "..#..",
    });
    std::vector<Vector3> points(3, Vector3(1.0f, 1.0f, 0.0f));
    walled->GetPathRouteWithShortcuts(Vector3(0.0f, 0.0f, 0.0f), Vector3(4.0f, 1.0f, 0.0f), points);
    EXPECT_TRUE(points.empty());
}

// With y = 0 in the last row, (4, 0) is the free corner shut in by the walls at (3, 0) and (4, 1).
// It is a valid target that cannot be reached, unlike (0, 3), which is not usable as a target at
// all.
class GridEntryPoints : public testing::Test {
protected:
    // (4, 0) is walled in; (0, 3) is a wall.
    std::unique_ptr<GridPathfinding> grid = GridFromRows({
        "#....",
        ".....",
        "...##",
        "...#.",
    });
};

TEST_F(GridEntryPoints, GetFindPathChecksBothEnds) {
    EXPECT_EQ(Coordinates(*grid->GetFindPath(MapPos(0, 3), MapPos(1, 3))), (Path{{0, 2}, {1, 2}, {1, 3}}));  // start moved
    // Two kinds of failure: an unusable target gives no value, while a usable one that cannot be
    // reached gives a value holding an empty path. A caller has to check for both.
    EXPECT_FALSE(grid->GetFindPath(MapPos(0, 0), MapPos(0, 3)).has_value());  // final on a wall
    EXPECT_FALSE(grid->GetFindPath(MapPos(0, 0), MapPos(5, 0)).has_value());  // final outside
    EXPECT_TRUE(grid->GetFindPath(MapPos(0, 0), MapPos(4, 0))->empty());       // unreachable
    EXPECT_EQ(grid->GetFindPath(MapPos(-9, -9), MapPos(0, 0))->size(), 1u);    // start clamped onto the target
}

TEST_F(GridEntryPoints, GetFindPathClosestKeepsTheFewestNodes) {
    struct Case {
        const char* name;
        std::vector<MapPos> targets;
        std::optional<std::pair<int, int>> end;  // none: no result; (-1, -1): an empty result
    };
    // Path lengths count nodes, start included. From (0, 0) the first row's targets take 6, 2 and
    // 8 nodes, so (1, 0) wins; in the tie both take 2.
    const std::vector<Case> cases = {
        {"the nearest wins", {MapPos(2, 3), MapPos(1, 0), MapPos(4, 3)}, std::make_pair(1, 0)},
        {"the earliest wins a tie", {MapPos(0, 1), MapPos(1, 0)}, std::make_pair(0, 1)},
        {"invalid targets are skipped", {MapPos(0, 3), MapPos(9, 9), MapPos(2, 0)}, std::make_pair(2, 0)},
        {"nothing valid", {MapPos(0, 3), MapPos(-1, 0)}, std::nullopt},
        {"an unreachable target loses to a real path", {MapPos(4, 0), MapPos(1, 0)}, std::make_pair(1, 0)},
        {"an unreachable target after a real path loses too", {MapPos(2, 1), MapPos(4, 0)}, std::make_pair(2, 1)},
        {"only unreachable targets give an empty result", {MapPos(4, 0)}, std::make_pair(-1, -1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = grid->GetFindPathClosest(MapPos(0, 0), c.targets);
        // Fatal on a mismatch, because the lines below read the result and the expected end, and
        // either could be missing.
        ASSERT_EQ(result.has_value(), c.end.has_value());
        if (!result) continue;
        if (*c.end == std::make_pair(-1, -1)) {
            EXPECT_TRUE(result->empty());
        } else {
            ASSERT_FALSE(result->empty());
            EXPECT_EQ(std::make_pair(result->back()->xPos, result->back()->yPos), *c.end);
            // Compared as a pointer: the path holds the grid's own nodes, not copies.
            EXPECT_EQ(result->front(), grid->GetNode(0, 0));
        }
    }
}

TEST_F(GridEntryPoints, FindPathHandsTheShortestRouteToTheCallback) {
    struct Case {
        const char* name;
        std::vector<MapPos> targets;
        bool found;
        std::size_t nodes;
        MapPos finalPos;
    };
    // A target whose last argument is false has its node twice at the end of the path. (2, 1) is
    // three steps away, so 4 nodes become 5 and (1, 2) wins with 4; for the same reason the start
    // as its own target gives 2 nodes instead of 1.
    const std::vector<Case> cases = {
        {"fewest nodes", {MapPos(4, 3), MapPos(2, 1, 0.5f, 0.25f)}, true, 4, MapPos(2, 1, 0.5f, 0.25f)},
        {"a repeated last node counts", {MapPos(2, 1, 0, 0, false), MapPos(1, 2)}, true, 4, MapPos(1, 2)},
        {"earliest on ties", {MapPos(1, 2), MapPos(2, 1)}, true, 4, MapPos(1, 2)},
        {"unreachable and invalid are skipped", {MapPos(4, 0), MapPos(0, 3), MapPos(3, 3)}, true, 7, MapPos(3, 3)},
        {"the start itself", {MapPos(0, 0, 0, 0, false)}, true, 2, MapPos(0, 0, 0, 0, false)},
        {"nothing reachable", {MapPos(4, 0), MapPos(7, 7)}, false, 0, MapPos(0, 0)},
        {"no targets", {}, false, 0, MapPos(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        std::vector<PathNode*> path;
        // No row expects (-1, -1), so a position the callback did not write stands out.
        MapPos finalPos(-1, -1);
        const bool found = grid->FindPath(0, 0, c.targets, [&](const std::vector<PathNode*>& p, const MapPos& f) {
            ++calls;
            // Copied, so the checks after the call do not depend on how long the list handed to
            // the callback lives.
            path = p;
            finalPos = f;
        });
        EXPECT_EQ(found, c.found);
        // The callback runs once for the winner, not once per target, and not at all when nothing
        // is found.
        EXPECT_EQ(calls, c.found ? 1 : 0);
        // The node count and position in the rows without a path are fillers and are not compared.
        if (!c.found) continue;
        EXPECT_EQ(path.size(), c.nodes);
        EXPECT_TRUE(finalPos.EqualsDeep(c.finalPos)) << finalPos.ToStringThorough();
        EXPECT_EQ(path.back(), grid->GetNode(c.finalPos.x, c.finalPos.y));
    }
}

TEST_F(GridEntryPoints, SingleTargetFindPathAndAStartOnAWall) {
    std::vector<PathNode*> path;
    // The start on the wall at (0, 3) moves to (0, 2), as it does in GetFindPath.
    EXPECT_TRUE(grid->FindPath(0, 3, MapPos(2, 2), [&](const std::vector<PathNode*>& p, const MapPos&) { path = p; }));
    EXPECT_EQ(Coordinates(path), (Path{{0, 2}, {1, 2}, {2, 2}}));
    // The callback is empty because the return value alone is checked: (4, 0) is free but shut in.
    EXPECT_FALSE(grid->FindPath(0, 0, MapPos(4, 0), [](const std::vector<PathNode*>&, const MapPos&) {}));
}

}  // namespace
}  // namespace GridPathfindingSystem
