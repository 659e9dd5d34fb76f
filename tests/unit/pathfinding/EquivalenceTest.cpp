// The game's search against the plain step-by-step one on thousands of random grids: the same
// nodes in every route, the same number of expansions, the same log lines, the same shortcuts, and
// the same parent links and costs left in the nodes the plain search reached.

#include <gtest/gtest.h>

#include <ostream>
#include <random>

#include "engine/core/Log.h"
#include "game/pathfinding/GridPathfinding.h"
#include "tests/unit/pathfinding/GridBuilder.h"
#include "tests/unit/pathfinding/literal/LiteralPathfinding.h"

namespace GridPathfindingSystem {
namespace {

enum class WeightKind { None, Small, Wide, Negative, AboveWall };

struct GridRecipe {
    int width;
    int height;
    double wallShare;
    WeightKind weights;
    double restrictedShare;
};

int RandomWeight(std::mt19937& random, WeightKind kind) {
    switch (kind) {
        case WeightKind::None: return 0;
        case WeightKind::Small: return static_cast<int>(random() % 6) * 10;
        case WeightKind::Wide: return static_cast<int>(random() % 3000);
        case WeightKind::Negative: return static_cast<int>(random() % 40) - 25;
        case WeightKind::AboveWall: return random() % 2 == 0 ? 0 : 56001 + static_cast<int>(random() % 1000000);
    }
    return 0;
}

std::unique_ptr<GridPathfinding> BuildGrid(std::mt19937& random, const GridRecipe& recipe) {
    auto grid = std::make_unique<GridPathfinding>(recipe.width, recipe.height, 1.0f, Engine::Vector3());
    std::uniform_real_distribution<double> share(0.0, 1.0);
    for (int x = 0; x < recipe.width; ++x) {
        for (int y = 0; y < recipe.height; ++y) {
            PathNode* node = grid->GetNode(x, y);
            if (share(random) < recipe.wallShare) node->SetWalkable(false);
            else if (share(random) < 0.5) node->SetWeight(RandomWeight(random, recipe.weights));
            node->moveNorth = share(random) >= recipe.restrictedShare;
            node->moveEast = share(random) >= recipe.restrictedShare;
            node->moveSouth = share(random) >= recipe.restrictedShare;
            node->moveWest = share(random) >= recipe.restrictedShare;
        }
    }
    return grid;
}

struct Outcome {
    std::vector<PathNode*> path;
    std::vector<PathNode*> straightened;
    int expansions;
    int overloadLines;
    int selfParentLines;
};

template <class Search, class Straighten, class Expansions>
Outcome Run(Search search, Straighten straighten, Expansions expansions) {
    Engine::LogCapture log;
    Outcome outcome;
    outcome.path = search();
    outcome.expansions = expansions();
    outcome.straightened = outcome.path;
    straighten(outcome.straightened);
    outcome.overloadLines = log.Count("iteration overload");
    outcome.selfParentLines = log.Count("parent == child");
    return outcome;
}

// The bookkeeping a search leaves in one node.
struct NodeState {
    const PathNode* parent;
    int gValue;
    int hValue;
    int fValue;
    bool isOnOpenList;
    bool isOnClosedList;
    bool operator==(const NodeState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const NodeState& state) {
    out << "parent ";
    if (state.parent == nullptr) out << "none";
    else out << "(" << state.parent->xPos << "," << state.parent->yPos << ")";
    return out << " g " << state.gValue << " h " << state.hValue << " f " << state.fValue << " open "
               << state.isOnOpenList << " closed " << state.isOnClosedList;
}

// Overwrites the bookkeeping of a node with values no search leaves: open and closed at once, its
// own parent, costs of its own.
void Scramble(PathNode& node) {
    node.parent = &node;
    node.gValue = 700000 + node.xPos * 1000 + node.yPos;
    node.hValue = -3 - node.yPos;
    node.fValue = -900000 - node.xPos;
    node.isOnOpenList = true;
    node.isOnClosedList = true;
}

// The bookkeeping of every node, x outer, y inner; with `scramble` each node is scrambled once read.
std::vector<NodeState> TakeBookkeeping(GridPathfinding& grid, bool scramble) {
    const int width = grid.GetMapWidth();
    const int height = grid.GetMapHeight();
    std::vector<NodeState> states(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    NodeState* state = states.data();
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y, ++state) {
            PathNode& node = *grid.GetNode(x, y);
            *state = {node.parent, node.gValue, node.hValue, node.fValue, node.isOnOpenList, node.isOnClosedList};
            if (scramble) Scramble(node);
        }
    }
    return states;
}

// The nodes the plain search left open or closed carry the same fields after both searches, and
// the target the same parent (its costs are not part of a search's result).
void ExpectSameBookkeeping(const GridPathfinding& grid, const std::vector<NodeState>& plain,
                           const std::vector<NodeState>& fast, int ex, int ey) {
    ASSERT_EQ(plain.size(), fast.size());
    const std::size_t target = static_cast<std::size_t>(ex) * static_cast<std::size_t>(grid.GetMapHeight()) +
                               static_cast<std::size_t>(ey);
    ASSERT_EQ(fast[target].parent, plain[target].parent)
        << "target (" << ex << "," << ey << "): plain " << plain[target] << ", fast " << fast[target];
    // A plain loop to the first difference: an assertion per node would cost more than the searches.
    std::size_t i = 0;
    while (i < plain.size() && (!(plain[i].isOnOpenList || plain[i].isOnClosedList) || fast[i] == plain[i])) ++i;
    if (i == plain.size()) return;
    const std::size_t height = static_cast<std::size_t>(grid.GetMapHeight());
    FAIL() << "node (" << i / height << "," << i % height << "): plain " << plain[i] << ", fast " << fast[i];
}

// `route`, when given, receives the route both found.
void ExpectSameOutcome(GridPathfinding& grid, PathfindingLiteral::LiteralSearch& literal, int sx, int sy, int ex, int ey,
                       std::vector<PathNode*>* route = nullptr) {
    SCOPED_TRACE(testing::Message() << "(" << sx << "," << sy << ") -> (" << ex << "," << ey << ") on "
                                    << grid.GetMapWidth() << "x" << grid.GetMapHeight());
    // Each search runs on scrambled nodes, so a field one of them sets and the other forgets differs
    // instead of showing what the first one left. The plain search sets every field of the nodes it
    // opens or closes but the start's fValue, so only the start needs scrambling before it.
    Scramble(*grid.GetNode(sx, sy));
    const Outcome plain = Run([&] { return literal.findPath(sx, sy, ex, ey); },
                              [&](std::vector<PathNode*>& p) { literal.ApplyShortcuts(p); },
                              [&] { return literal.Expansions(); });
    const std::vector<NodeState> plainStates = TakeBookkeeping(grid, true);
    const Outcome fast = Run([&] { return grid.findPath(sx, sy, ex, ey); },
                             [&](std::vector<PathNode*>& p) { grid.ApplyShortcuts(p); },
                             [&] { return grid.GetLastExpansionCount(); });
    const std::vector<NodeState> fastStates = TakeBookkeeping(grid, false);
    ASSERT_EQ(Coordinates(fast.path), Coordinates(plain.path));
    ASSERT_EQ(fast.path, plain.path);
    ASSERT_EQ(fast.expansions, plain.expansions);
    ASSERT_EQ(Coordinates(fast.straightened), Coordinates(plain.straightened));
    ASSERT_EQ(fast.overloadLines, plain.overloadLines);
    ASSERT_EQ(fast.selfParentLines, plain.selfParentLines);
    // Every node of the route carries the links and costs the plain search left in it.
    for (std::size_t i = 1; i < fast.path.size(); ++i) ASSERT_EQ(fast.path[i]->parent, fast.path[i - 1]);
    ExpectSameBookkeeping(grid, plainStates, fastStates, ex, ey);
    if (route != nullptr) *route = fast.path;
}

TEST(Equivalence, RandomGridsGiveTheRoutesOfThePlainSearch) {
    Engine::Log::SetConsoleEnabled(false);
    std::mt19937 random(20261222);
    const double wallShares[] = {0.0, 0.1, 0.25, 0.4, 0.6};
    const WeightKind kinds[] = {WeightKind::None, WeightKind::None, WeightKind::Small,
                                WeightKind::Wide, WeightKind::Negative, WeightKind::AboveWall};
    for (int round = 0; round < 3000; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        GridRecipe recipe;
        const bool large = round % 100 == 99;
        recipe.width = large ? 80 : 1 + static_cast<int>(random() % 24);
        recipe.height = large ? 80 : 1 + static_cast<int>(random() % 24);
        recipe.wallShare = wallShares[random() % 5];
        recipe.weights = kinds[random() % 6];
        recipe.restrictedShare = random() % 4 == 0 ? 0.15 : 0.0;
        auto grid = BuildGrid(random, recipe);
        PathfindingLiteral::LiteralSearch literal(*grid);
        for (int query = 0; query < 6; ++query) {
            const int sx = static_cast<int>(random() % static_cast<unsigned>(recipe.width));
            const int sy = static_cast<int>(random() % static_cast<unsigned>(recipe.height));
            const bool same = query == 5;
            const int ex = same ? sx : static_cast<int>(random() % static_cast<unsigned>(recipe.width));
            const int ey = same ? sy : static_cast<int>(random() % static_cast<unsigned>(recipe.height));
            ExpectSameOutcome(*grid, literal, sx, sy, ex, ey);
            if (testing::Test::HasFatalFailure()) {
                Engine::Log::SetConsoleEnabled(true);
                return;
            }
        }
    }
    Engine::Log::SetConsoleEnabled(true);
}

// Links pointed at other nodes of the grid (itself included) or cut, on grids built whole and on
// grids grown or shrunk afterwards, whose new nodes live apart from the first ones.
void RewireLinks(std::mt19937& random, GridPathfinding& grid, double share) {
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    const int width = grid.GetMapWidth();
    const int height = grid.GetMapHeight();
    auto anyNode = [&]() -> PathNode* {
        if (random() % 8 == 0) return nullptr;
        return grid.GetNode(static_cast<int>(random() % static_cast<unsigned>(width)),
                            static_cast<int>(random() % static_cast<unsigned>(height)));
    };
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            PathNode* node = grid.GetNode(x, y);
            for (NodeInput<PathNode*>* link : {&node->north, &node->east, &node->south, &node->west})
                if (chance(random) < share) *link = random() % 4 == 0 ? node : anyNode();
        }
    }
}

TEST(Equivalence, RewiredAndResizedGridsGiveTheRoutesOfThePlainSearch) {
    Engine::Log::SetConsoleEnabled(false);
    std::mt19937 random(8);
    const WeightKind kinds[] = {WeightKind::None, WeightKind::Small, WeightKind::Wide};
    for (int round = 0; round < 600; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        GridRecipe recipe;
        recipe.width = 1 + static_cast<int>(random() % 20);
        recipe.height = 1 + static_cast<int>(random() % 20);
        recipe.wallShare = (random() % 4) * 0.1;
        recipe.weights = kinds[random() % 3];
        recipe.restrictedShare = random() % 3 == 0 ? 0.1 : 0.0;
        auto grid = BuildGrid(random, recipe);
        const int resize = static_cast<int>(random() % 3);  // none, grow, shrink
        if (resize == 1) grid->ModifySize(1 + static_cast<int>(random() % 5), static_cast<int>(random() % 5), 0);
        if (resize == 2 && grid->GetMapWidth() > 1 && grid->GetMapHeight() > 1)
            grid->ModifySize(-1, -static_cast<int>(random() % 2), 0);
        const double shares[] = {0.0, 0.02, 0.1};
        RewireLinks(random, *grid, shares[random() % 3]);
        PathfindingLiteral::LiteralSearch literal(*grid);
        const unsigned width = static_cast<unsigned>(grid->GetMapWidth());
        const unsigned height = static_cast<unsigned>(grid->GetMapHeight());
        for (int query = 0; query < 5; ++query) {
            const int sx = static_cast<int>(random() % width);
            const int sy = static_cast<int>(random() % height);
            const int ex = static_cast<int>(random() % width);
            const int ey = static_cast<int>(random() % height);
            ExpectSameOutcome(*grid, literal, sx, sy, ex, ey);
            if (testing::Test::HasFatalFailure()) {
                Engine::Log::SetConsoleEnabled(true);
                return;
            }
        }
    }
    Engine::Log::SetConsoleEnabled(true);
}

// A few inputs of the grid changed between searches, through the node fields: walls, weights, move
// flags, links, and walls or weights put on the route just found (its own steps are the ones a
// search with out-of-date steps would still take).
void ChangeInputs(std::mt19937& random, GridPathfinding& grid, WeightKind weights, const std::vector<PathNode*>& route) {
    const unsigned width = static_cast<unsigned>(grid.GetMapWidth());
    const unsigned height = static_cast<unsigned>(grid.GetMapHeight());
    auto anyNode = [&] {
        const int x = static_cast<int>(random() % width);  // drawn in order, so every compiler builds the same grids
        return grid.GetNode(x, static_cast<int>(random() % height));
    };
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int change = 0; change < changes; ++change) {
        PathNode* node = anyNode();
        switch (random() % 6) {
            case 0: node->SetWalkable(random() % 2 == 0); break;
            case 1: node->SetWeight(RandomWeight(random, weights)); break;
            case 2: {
                NodeInput<bool>* flags[] = {&node->moveNorth, &node->moveEast, &node->moveSouth, &node->moveWest};
                NodeInput<bool>& flag = *flags[random() % 4];
                flag = !flag;
                break;
            }
            case 3: {
                // Back to its layout neighbour, to another node, to itself, or cut.
                const int x = node->xPos;
                const int y = node->yPos;
                const std::pair<NodeInput<PathNode*>*, PathNode*> links[] = {{&node->north, grid.GetNode(x, y + 1)},
                                                                           {&node->east, grid.GetNode(x + 1, y)},
                                                                           {&node->south, grid.GetNode(x, y - 1)},
                                                                           {&node->west, grid.GetNode(x - 1, y)}};
                const auto [link, neighbour] = links[random() % 4];
                const unsigned to = static_cast<unsigned>(random() % 4);
                *link = to == 0 ? neighbour : to == 1 ? anyNode() : to == 2 ? node : nullptr;
                break;
            }
            default: {
                if (route.empty()) break;
                // Inside the route mostly; now and then its start or target.
                const bool inside = route.size() > 2 && random() % 4 != 0;
                const std::size_t at = inside ? 1 + random() % (route.size() - 2) : random() % route.size();
                if (random() % 3 == 0) route[at]->SetWeight(RandomWeight(random, WeightKind::Small) + 10);
                else route[at]->SetWalkable(false);
                break;
            }
        }
    }
}

TEST(Equivalence, GridsChangedBetweenSearchesGiveTheRoutesOfThePlainSearch) {
    Engine::Log::SetConsoleEnabled(false);
    std::mt19937 random(31);
    const WeightKind kinds[] = {WeightKind::None, WeightKind::Small, WeightKind::Wide, WeightKind::Negative};
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        GridRecipe recipe;
        recipe.width = 2 + static_cast<int>(random() % 18);
        recipe.height = 2 + static_cast<int>(random() % 18);
        recipe.wallShare = (random() % 4) * 0.1;
        recipe.weights = kinds[random() % 4];
        recipe.restrictedShare = random() % 3 == 0 ? 0.1 : 0.0;
        auto grid = BuildGrid(random, recipe);
        // Now and then grown, so that some routes leave the first node block.
        if (random() % 6 == 0) grid->ModifySize(static_cast<int>(random() % 3), 1 + static_cast<int>(random() % 3), 0);
        if (random() % 4 == 0) RewireLinks(random, *grid, 0.02);
        PathfindingLiteral::LiteralSearch literal(*grid);
        const unsigned width = static_cast<unsigned>(grid->GetMapWidth());
        const unsigned height = static_cast<unsigned>(grid->GetMapHeight());
        int sx = 0;
        int sy = 0;
        int ex = 0;
        int ey = 0;
        for (int query = 0; query < 8; ++query) {
            // Half the time the same query again, so its route meets what was just changed on it.
            if (query == 0 || random() % 2 == 0) {
                sx = static_cast<int>(random() % width);
                sy = static_cast<int>(random() % height);
                ex = static_cast<int>(random() % width);
                ey = static_cast<int>(random() % height);
            }
            SCOPED_TRACE(testing::Message() << "query " << query);
            std::vector<PathNode*> route;
            ExpectSameOutcome(*grid, literal, sx, sy, ex, ey, &route);
            if (testing::Test::HasFatalFailure()) {
                Engine::Log::SetConsoleEnabled(true);
                return;
            }
            ChangeInputs(random, *grid, recipe.weights, route);
        }
    }
    Engine::Log::SetConsoleEnabled(true);
}

TEST(Equivalence, SearchesThatHitTheCap) {
    Engine::Log::SetConsoleEnabled(false);
    // Open ground with the target walled in, and a maze-like grid of long detours.
    std::mt19937 random(7);
    for (double wallShare : {0.0, 0.2}) {
        GridPathfinding grid(300, 300, 1.0f, Engine::Vector3());
        for (int x = 0; x < 300; ++x)
            for (int y = 0; y < 300; ++y)
                if (std::uniform_real_distribution<double>(0.0, 1.0)(random) < wallShare) grid.SetWalkable(x, y, false);
        for (int i = 0; i < 300; ++i) {
            grid.SetWalkable(0, i, true);  // the start's edges stay open, so it reaches the bulk of the grid
            grid.SetWalkable(i, 0, true);
        }
        for (auto [x, y] : {std::pair{199, 200}, {201, 200}, {200, 199}, {200, 201}}) grid.SetWalkable(x, y, false);
        PathfindingLiteral::LiteralSearch literal(grid);
        ExpectSameOutcome(grid, literal, 0, 0, 200, 200);
        EXPECT_EQ(grid.GetLastExpansionCount(), GridPathfinding::MAX_EXPANSIONS);
    }
    Engine::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace GridPathfindingSystem
