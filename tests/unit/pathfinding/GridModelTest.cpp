/*
 * Checks a grid's shape, weights, change count, coordinate conversions, nearest-node search and
 * map printing. Every test builds its own grid, from two corners, from a size or from text rows,
 * then changes it and reads it back through public calls or the probe. A grid built from corners
 * becomes the shared instance until it is destroyed, while one built from a size leaves that
 * pointer alone. Routes are hardly examined here: searches run mainly to show that they leave the
 * change count as it was.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "game/pathfinding/GridPathfinding.h"
#include "tests/unit/pathfinding/GridBuilder.h"

namespace GridPathfindingSystem {
namespace {

using Engine::Vector3;

TEST(GridShape, CornerConstructorRoundsSpansHalvesToEven) {
    struct Case {
        float spanX, spanY;
        int width, height;
    };
    // Each span is divided by the cell size 5 and rounded, ties going to the even number: 102.5
    // gives 20.5 and so 20, 107.5 gives 21.5 and so 22, 12.5 gives 2.5 and so 2. A negative span
    // ends as 0 cells, not as a negative size.
    const Case cases[] = {
        {100.0f, 60.0f, 20, 12}, {102.0f, 5.0f, 20, 1}, {102.5f, 12.5f, 20, 2},
        {107.5f, 17.5f, 22, 4},  {2.4f, 2.6f, 0, 1},    {-10.0f, 10.0f, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spanX << " x " << c.spanY);
        const Vector3 lowerLeft(-40.0f, 10.0f, 3.0f);
        GridPathfinding grid(lowerLeft, lowerLeft + Vector3(c.spanX, c.spanY, 0.0f), 5.0f);
        EXPECT_EQ(grid.GetMapWidth(), c.width);
        EXPECT_EQ(grid.GetMapHeight(), c.height);
        // The grid of the previous round is already destroyed here, so each new one has to
        // register itself again.
        EXPECT_EQ(GridPathfinding::instance, &grid);
    }
    EXPECT_EQ(GridPathfinding::instance, nullptr);  // a destroyed grid is no longer the shared one
}

TEST(GridShape, NodesStandOnLatticePointsFromTheLowerLeftCorner) {
    // The two corners differ in z on purpose: nodes take the 7 of the lower left one.
    GridPathfinding grid(Vector3(10.0f, 20.0f, 7.0f), Vector3(110.0f, 80.0f, 0.0f), 5.0f);
    ASSERT_EQ(grid.GetMapWidth(), 20);
    ASSERT_EQ(grid.GetMapHeight(), 12);
    // Nodes sit on cell corners, not centres: x is 10 + 19 * 5 = 105 and y is 20 + 11 * 5 = 75,
    // one cell short of the upper corner.
    EXPECT_EQ(grid.GetNode(19, 11)->GetWorldVector(grid.GetWorldOffset(), grid.GetNodeSize()), Vector3(105.0f, 75.0f, 7.0f));
    EXPECT_EQ(grid.GetNode(0, 0)->GetWorldVector(grid.GetWorldOffset(), grid.GetNodeSize()), Vector3(10.0f, 20.0f, 7.0f));
    EXPECT_EQ(grid.GetNode(20, 0), nullptr);
    EXPECT_EQ(grid.GetNode(0, -1), nullptr);
}

TEST(GridShape, SizeConstructorLeavesTheSharedGridAlone) {
    GridPathfinding shared(Vector3(), Vector3(10.0f, 10.0f, 0.0f), 1.0f);
    GridPathfinding other(4, 3, 2.0f, Vector3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(GridPathfinding::instance, &shared);
    EXPECT_EQ(other.GetMapWidth(), 4);
    EXPECT_EQ(other.GetMapHeight(), 3);
    EXPECT_EQ(other.GetWorldOffset(), Vector3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(other.GetNodeSize(), 2.0f);
}

TEST(GridShape, NeighbourLinksAndFreshNodes) {
    GridPathfinding grid(3, 2, 1.0f, Vector3());
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 2; ++y) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const PathNode* node = grid.GetNode(x, y);
            EXPECT_EQ(node->xPos, x);
            EXPECT_EQ(node->yPos, y);
            // GetNode gives null outside the grid, so these four comparisons also prove that
            // border nodes have null links, such as east of (2, 1).
            EXPECT_EQ(node->north, grid.GetNode(x, y + 1));
            EXPECT_EQ(node->south, grid.GetNode(x, y - 1));
            EXPECT_EQ(node->east, grid.GetNode(x + 1, y));
            EXPECT_EQ(node->west, grid.GetNode(x - 1, y));
            EXPECT_TRUE(node->moveNorth && node->moveSouth && node->moveEast && node->moveWest);
            EXPECT_EQ(node->weight, 0);
        }
    }
}

TEST(GridShape, ModifySizeKeepsNodesAndWeighsNewOnes) {
    GridPathfinding grid(2, 2, 1.0f, Vector3());
    PathNode* kept = grid.GetNode(1, 1);
    grid.SetWeight(1, 1, 30);
    // The first two arguments are added to the current size, so 2 x 2 becomes 4 x 3; the third is
    // the weight given to the new nodes only.
    grid.ModifySize(2, 1, 70);
    ASSERT_EQ(grid.GetMapWidth(), 4);
    ASSERT_EQ(grid.GetMapHeight(), 3);
    EXPECT_EQ(grid.GetNode(1, 1), kept);
    EXPECT_EQ(kept->weight, 30);
    EXPECT_EQ(grid.GetNode(0, 0)->weight, 0);
    EXPECT_EQ(grid.GetNode(3, 0)->weight, 70);
    EXPECT_EQ(grid.GetNode(0, 2)->weight, 70);
    // The kept node used to be on the border, so its null links must now lead to the added nodes.
    EXPECT_EQ(kept->north, grid.GetNode(1, 2));
    EXPECT_EQ(kept->east, grid.GetNode(2, 1));

    // Shrinks 4 x 3 to 1 x 1. This drops node (1, 1), so the kept pointer must not be used from
    // here on.
    grid.ModifySize(-3, -2, 0);
    ASSERT_EQ(grid.GetMapWidth(), 1);
    ASSERT_EQ(grid.GetMapHeight(), 1);
    const PathNode* corner = grid.GetNode(0, 0);
    EXPECT_EQ(corner->north, nullptr);  // no link to a dropped node
    EXPECT_EQ(corner->east, nullptr);
    EXPECT_EQ(grid.findPath(0, 0, 0, 0).size(), 1u);

    grid.ModifySize(0, 0, 99);  // no change at all
    EXPECT_EQ(grid.GetNode(0, 0), corner);
}

TEST(GridWeights, EveryChangeASearchCanSeeMovesTheWalkabilityCountAndSearchesDoNot) {
    GridPathfinding grid(6, 4, 1.0f, Vector3());
    struct Change {
        const char* what;
        void (*apply)(GridPathfinding& grid);
    };
    // The entries run in order on one grid and some depend on an earlier one: the door needs the
    // wall before it, and the reset needs the cleared move flag. Two entries write straight to
    // node fields without calling any grid method, and the count has to notice those as well.
    const Change changes[] = {
        {"a wall", [](GridPathfinding& g) { g.SetWalkable(2, 1, false); }},
        {"a wall removed (a door opening)", [](GridPathfinding& g) { g.SetWalkable(2, 1, true); }},
        {"a weight", [](GridPathfinding& g) { g.SetWeight(3, 3, 20); }},
        {"all weights", [](GridPathfinding& g) { g.SetAllWeight(0); }},
        {"a hitbox refresh", [](GridPathfinding& g) { g.RefreshHitbox(MapPos(1, 1)); }},
        {"a node's own wall", [](GridPathfinding& g) { g.GetNode(4, 2)->SetWalkable(false); }},
        {"a node's weight field", [](GridPathfinding& g) { g.GetNode(4, 2)->weight = 0; }},
        {"a move flag", [](GridPathfinding& g) { g.GetNode(0, 0)->moveEast = false; }},
        {"restrictions reset", [](GridPathfinding& g) { g.ResetRestrictions(); }},
        {"a resize", [](GridPathfinding& g) { g.ModifySize(1, 0, 0); }},
    };
    for (const Change& change : changes) {
        const std::uint64_t before = grid.GetWalkabilityChangeCount();
        EXPECT_EQ(grid.GetWalkabilityChangeCount(), before) << "reading twice with nothing between";
        grid.findPath(0, 0, 5, 3);
        grid.GetPathRouteWithShortcuts(Vector3(0.0f, 0.0f, 0.0f), Vector3(5.0f, 3.0f, 0.0f));
        EXPECT_EQ(grid.GetWalkabilityChangeCount(), before) << "searches change nothing";
        change.apply(grid);
        // Only a difference is required; how far the count moves per change is left open.
        EXPECT_NE(grid.GetWalkabilityChangeCount(), before) << change.what;
    }
}

TEST(GridWeights, WallsWeightsAndRestrictions) {
    GridPathfinding grid(3, 3, 1.0f, Vector3());
    int raised = 0;
    const void* sender = nullptr;
    // Subscribes to this one node, so changes to other nodes never reach the counter.
    grid.GetNode(1, 1)->OnWalkableChanged.Subscribe([&](const void* s, const Engine::EventArgs&) {
        ++raised;
        sender = s;
    });
    grid.SetWalkable(1, 1, false);
    EXPECT_TRUE(grid.IsWall(1, 1));
    EXPECT_FALSE(grid.IsWalkable(1, 1));
    EXPECT_FALSE(grid.IsWalkable(MapPos(1, 1)));
    EXPECT_EQ(raised, 1);
    // The event names the node as its sender, not the grid through which the change was made.
    EXPECT_EQ(sender, grid.GetNode(1, 1));
    grid.SetWalkable(1, 1, true);
    EXPECT_EQ(grid.GetNode(1, 1)->weight, 0);
    EXPECT_EQ(raised, 2);

    grid.SetWeight(2, 2, 57000);  // above a wall: usable for the grid, not for the node's own test
    EXPECT_TRUE(grid.IsWalkable(2, 2));
    EXPECT_FALSE(grid.IsWall(2, 2));
    EXPECT_FALSE(grid.GetNode(2, 2)->IsWalkable());
    EXPECT_TRUE(grid.HasWeight(2, 2));
    EXPECT_FALSE(grid.HasWeight(0, 0));
    grid.RefreshHitbox(MapPos(2, 2));
    EXPECT_EQ(grid.GetNode(2, 2)->weight, 0);
    EXPECT_EQ(raised, 2);  // weights raise no event

    grid.SetAllWeight(40);
    EXPECT_EQ(grid.GetNode(0, 2)->weight, 40);
    grid.RefreshAllHitboxes();
    EXPECT_EQ(grid.GetNode(0, 2)->weight, 0);
    grid.SetAllWalkable(false);
    EXPECT_TRUE(grid.IsWall(2, 0));
    // All nine nodes became walls, but only the subscribed one adds to the count, taking it from 2
    // to 3.
    EXPECT_EQ(raised, 3);

    grid.GetNode(0, 0)->moveEast = false;
    grid.GetNode(2, 1)->moveNorth = false;
    grid.ResetRestrictions();
    EXPECT_TRUE(grid.GetNode(0, 0)->moveEast);
    EXPECT_TRUE(grid.GetNode(2, 1)->moveNorth);
}

TEST(GridConversions, TruncatesTowardZeroAndValidatedFormClamps) {
    GridPathfinding grid(20, 12, 5.0f, Vector3(100.0f, 50.0f, 0.0f));
    using I = GridPathfindingProbe;
    struct Case {
        float dx, dy;
        std::pair<int, int> plain, validated;
    };
    // Offsets are divided by 5 and cut toward zero: -17 gives -3.4 and so -3, where rounding down
    // would give -4. For the same reason -2 lands in cell 0 although it lies left of the grid. The
    // validated form then limits x to 0..19 and y to 0..11, so 40 becomes 19. The last case is far
    // too large for an int and must stop at -1000000000.
    const Case cases[] = {
        {7.4f, 0.0f, {1, 0}, {1, 0}},       {-2.0f, 4.9f, {0, 0}, {0, 0}},   {-17.0f, 9.9f, {-3, 1}, {0, 1}},
        {200.0f, 59.0f, {40, 11}, {19, 11}}, {99.9f, 60.0f, {19, 12}, {19, 11}}, {0.0f, -1e12f, {0, -1000000000}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        const Vector3 point(100.0f + c.dx, 50.0f + c.dy, 0.0f);
        EXPECT_EQ(I::Convert(grid, point), c.plain);
        EXPECT_EQ(I::ConvertValidate(grid, point), c.validated);
    }
}

// The order is top before bottom for each column from left to right, then the left and right side
// cells. Ties between equally near nodes are settled by it, so changing the loops changes which
// node is returned.
TEST(NearestUsableNode, RingOrderAroundAWall) {
    // Each round walls the node found last, so the sequence is the full radius-1 order.
    const std::vector<std::pair<int, int>> order = {{1, 3}, {1, 1}, {2, 3}, {2, 1}, {3, 3}, {3, 1}, {1, 2}, {3, 2}};
    GridPathfinding grid(5, 5, 1.0f, Vector3());
    grid.SetWalkable(2, 2, false);
    for (const auto& expected : order) {
        const MapPos found = GridPathfindingProbe::ClosestValidPos(grid, 2, 2);
        EXPECT_EQ(std::make_pair(found.x, found.y), expected);
        grid.SetWalkable(found.x, found.y, false);
    }
    // Radius 2 starts at the upper-left corner of its ring.
    const MapPos ring2 = GridPathfindingProbe::ClosestValidPos(grid, 2, 2);
    EXPECT_EQ(std::make_pair(ring2.x, ring2.y), std::make_pair(0, 4));
}

TEST(NearestUsableNode, RingsSkipCellsOutsideTheGrid) {
    auto grid = GridFromRows({
        "##...",
        "##...",
        "###..",
    });
    // Corner (0, 0): radius 1 holds only walls inside the grid; radius 2 reaches column 2 of its top
    // row before its side column, where (2, 1) is as close.
    const MapPos found = GridPathfindingProbe::ClosestValidPos(*grid, 0, 0);
    EXPECT_EQ(std::make_pair(found.x, found.y), std::make_pair(2, 2));
}

TEST(NearestUsableNode, ClampsFirstAndFallsBackToOrigin) {
    GridPathfinding grid(20, 12, 5.0f, Vector3());
    // The start is clamped to (0, 11) before the search, and being free there it is returned at
    // once.
    const MapPos clamped = GridPathfindingProbe::ClosestValidPos(grid, -3, 500);
    EXPECT_EQ(std::make_pair(clamped.x, clamped.y), std::make_pair(0, 11));
    grid.SetWalkable(0, 11, false);
    const MapPos next = GridPathfindingProbe::ClosestValidPos(grid, -3, 500);
    EXPECT_EQ(std::make_pair(next.x, next.y), std::make_pair(0, 10));  // (-1, 12) and friends lie outside

    grid.SetAllWalkable(false);
    const MapPos none = GridPathfindingProbe::ClosestValidPos(grid, 7, 7);
    // With no usable node the result is (0, 0), itself a wall here, so a caller cannot take the
    // returned position as proof that it is walkable.
    EXPECT_EQ(std::make_pair(none.x, none.y), std::make_pair(0, 0));
}

TEST(NearestUsableNode, GivesUpBeyondRadius99) {
    GridPathfinding grid(201, 1, 1.0f, Vector3());
    grid.SetAllWalkable(false);
    grid.SetWalkable(200, 0, true);
    // From 101 the free node at 200 is 99 steps away, the last ring searched; from 100 it is one
    // ring too far and the origin comes back.
    EXPECT_EQ(GridPathfindingProbe::ClosestValidPos(grid, 101, 0).x, 200);  // radius 99
    EXPECT_EQ(GridPathfindingProbe::ClosestValidPos(grid, 100, 0).x, 0);    // radius 100: not searched
}

TEST(NearestUsableNode, WorldPointForm) {
    GridPathfinding grid(4, 4, 5.0f, Vector3(10.0f, 10.0f, 2.0f));
    grid.SetWalkable(1, 1, false);
    // The point lies 8 and 9 units from the offset, which is cell (1, 1). The result is a node
    // position, so z comes from the grid and not from the point.
    EXPECT_EQ(grid.GetClosestValidPosition(Vector3(18.0f, 19.0f, 0.0f)), Vector3(10.0f, 20.0f, 2.0f));  // (1,1) -> (0,2)
    // x is 60 units left of the grid and clamps to column 0; y is 7 / 5, so row 1, and that node
    // is free.
    EXPECT_EQ(grid.GetClosestValidPosition(Vector3(-50.0f, 17.0f, 0.0f)), Vector3(10.0f, 15.0f, 2.0f));
}

TEST(PrintMap, VisitsColumnsOuterAndSplitsByWalkability) {
    auto grid = GridFromRows({
        "#.",
        ".#",
        "..",
    });
    // Both callbacks append to one list, so the order across walkable nodes (true) and walls
    // (false) is checked too.
    std::vector<std::tuple<int, int, bool>> visits;
    grid->PrintMap([&](int x, int y) { visits.emplace_back(x, y, true); },
                   [&](int x, int y) { visits.emplace_back(x, y, false); });
    const std::vector<std::tuple<int, int, bool>> expected = {
        {0, 0, true}, {0, 1, true}, {0, 2, false}, {1, 0, true}, {1, 1, false}, {1, 2, true}};
    EXPECT_EQ(visits, expected);

    std::vector<std::pair<int, int>> plain;
    grid->PrintMap([&](int x, int y) { plain.emplace_back(x, y); });
    EXPECT_EQ(plain.size(), 6u);
    // The third visit is still in column 0, since y runs through all 3 rows before x moves on.
    EXPECT_EQ(plain[2], std::make_pair(0, 2));

    GridPathfinding placed(2, 1, 5.0f, Vector3(1.0f, 2.0f, 3.0f));
    std::vector<Vector3> points;
    placed.PrintMap([&](int, int, Vector3 point) { points.push_back(point); });
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(points, (std::vector<Vector3>{Vector3(1.0f, 2.0f, 3.0f), Vector3(6.0f, 2.0f, 3.0f)}));

    std::vector<Engine::Color> colours;
    grid->PrintMap([&](Vector3 position, Vector3 size, Engine::Color colour) {
        EXPECT_EQ(size, Vector3(2.0f, 2.0f, 0.0f));
        // The colour is stored after this check, so the size is the number of earlier calls: 0 to
        // 2 divide to column 0, 3 to 5 to column 1.
        EXPECT_EQ(position.x, static_cast<float>(colours.size() / 3));
        colours.push_back(colour);
    });
    const Engine::Color g = Engine::Color::Green();
    const Engine::Color r = Engine::Color::Red();
    // Green marks walkable nodes and red marks walls, in the same column by column order as the
    // visits above.
    EXPECT_EQ(colours, (std::vector<Engine::Color>{g, g, r, g, r, g}));
}

}  // namespace
}  // namespace GridPathfindingSystem
