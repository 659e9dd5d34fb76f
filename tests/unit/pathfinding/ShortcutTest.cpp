/*
 * Checks ApplyShortcuts on handwritten node lists, with no search run first. GridFromRows builds a
 * grid from drawn rows, Nodes looks up the listed coordinates in it, ApplyShortcuts edits that
 * list in place, and Coordinates turns it back into pairs to compare. The lists need not be
 * walkable paths: one steps from (1, 0) straight to (0, 1).
 */
#include <gtest/gtest.h>

#include "game/pathfinding/GridPathfinding.h"
#include "tests/unit/pathfinding/GridBuilder.h"

namespace GridPathfindingSystem {
namespace {

using Path = std::vector<std::pair<int, int>>;

// The result points at the grid's own nodes, so the grid must outlive the list.
std::vector<PathNode*> Nodes(const GridPathfinding& grid, const Path& path) {
    std::vector<PathNode*> nodes;
    for (const auto& [x, y] : path) nodes.push_back(grid.GetNode(x, y));
    return nodes;
}

TEST(Shortcuts, CasesOnDrawnGrids) {
    struct Case {
        const char* name;
        // The last string is row y = 0. In the case with two wall corners, "..#" therefore puts a
        // wall at (2, 0).
        std::vector<std::string> rows;
        Path before;
        Path after;
    };
    // The first leg stays because the anchor starts at the second node. In the case where the
    // anchor moves two nodes on, (1, 0) reaches (2, 1) and (1, 1) is dropped; the line to (3, 1)
    // then passes the wall at (3, 0) and fails, so (3, 1) becomes the next anchor and (2, 1)
    // stays.
    const std::vector<Case> cases = {
        {"corner is cut from the second node", {"...", "...", "..."},
         {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}, {{0, 0}, {1, 0}, {2, 1}, {2, 2}}},
        {"three nodes stay", {"...", "..."}, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}, {2, 0}}},
        {"four nodes lose at most the third", {"...."}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{0, 0}, {1, 0}, {3, 0}}},
        {"the last leg is never straightened", {"......"},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, {{0, 0}, {1, 0}, {4, 0}, {5, 0}}},
        {"a different weight on the line blocks", {"..3.."},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {"equal weights let the line through", {"33333"},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, {{0, 0}, {1, 0}, {3, 0}, {4, 0}}},
        {"a diagonal step never slips between two wall corners", {"...", ".#.", "..#"},
         {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}},
        {"a diagonal step never clips one wall corner", {"....", "..#.", "...."},
         {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 2}, {3, 2}}, {{0, 0}, {1, 0}, {1, 2}, {2, 2}, {3, 2}}},
        {"a diagonal step past free corners is kept", {"....", "....", "...."},
         {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 2}, {3, 2}}, {{0, 0}, {1, 0}, {2, 2}, {3, 2}}},
        {"a wall on the line blocks", {"...", ".#.", "..."},
         {{0, 0}, {1, 0}, {0, 1}, {1, 2}, {2, 2}}, {{0, 0}, {1, 0}, {0, 1}, {1, 2}, {2, 2}}},
        {"the line runs as far as it is clear", {".......", "......."},
         {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 0}, {5, 0}, {6, 0}}, {{0, 0}, {1, 0}, {5, 0}, {6, 0}}},
        {"after a blocked line the anchor moves two nodes on", {"......", "...#.."},
         {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 0}, {5, 0}},
         {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {4, 0}, {5, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = GridFromRows(c.rows);
        std::vector<PathNode*> path = Nodes(*grid, c.before);
        grid->ApplyShortcuts(path);
        EXPECT_EQ(Coordinates(path), c.after);
    }
}

TEST(Shortcuts, EmptyAndShortListsAreLeftAlone) {
    // Neither list has a second node to serve as anchor.
    GridPathfinding grid(3, 3, 1.0f, Engine::Vector3());
    std::vector<PathNode*> empty;
    grid.ApplyShortcuts(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<PathNode*> one = {grid.GetNode(1, 1)};
    grid.ApplyShortcuts(one);
    EXPECT_EQ(one.size(), 1u);
}

}  // namespace
}  // namespace GridPathfindingSystem
