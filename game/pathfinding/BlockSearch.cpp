#include "game/pathfinding/BlockSearch.h"

#include <algorithm>
#include <cstdlib>

#include "game/pathfinding/WrappingInt.h"

namespace GridPathfindingSystem {
namespace {

int Heuristic(const NodeLinks& links, int targetX, int targetY) {
    return std::abs(links.x - targetX) + std::abs(links.y - targetY);
}

}  // namespace

BlockSearch::Outcome BlockSearch::Run(const NodeBlock::View& block, const Query& query) {
    // Everything the loop reads is copied into locals: the compiler cannot tell that the records
    // written in the loop do not overlap it, and would load it again after every write.
    const NodeLinks* const links = block.links;
    NodeCost* const costs = block.costs;
    PathNode* const nodes = block.nodes;
    const std::uintptr_t begin = block.begin;
    const int size = block.Size();
    const int column = block.columnHeight;  // 0: no column layout
    const std::uintptr_t stride = static_cast<std::uintptr_t>(column) * sizeof(PathNode);
    const int start = query.start;
    const int target = query.target;
    const int targetX = query.targetX;
    const int targetY = query.targetY;
    const std::uint32_t stamp = query.stamp;
    const int movementCost = query.movementCost;
    const int maxExpansions = query.maxExpansions;

    auto touch = [&](NodeCost& cost, int h) {
        cost.searchStamp = stamp;
        cost.parent = nullptr;
        cost.hValue = h;
        cost.isOnOpenList = false;
        cost.isOnClosedList = false;
    };
    touch(costs[target], 0);
    touch(costs[start], Heuristic(links[start], targetX, targetY));
    costs[start].gValue = 0;
    // Every node is expanded at most once and adds at most four entries.
    openList.Reset(query.bucketCount, costs[start].hValue, 4 * static_cast<std::size_t>(std::min(maxExpansions, size)) + 2);

    int open = 1;         // the start counts as open but never enters the open list
    int listedNodes = 0;  // open nodes in the open list
    int expanded = 0;
    bool found = false;
    Outcome outcome = Outcome::NotFound;
    int current = start;
    for (;;) {
        const NodeLinks& currentLinks = links[current];
        NodeCost& currentCost = costs[current];
        PathNode* const currentNode = &nodes[current];
        const bool currentIsWall = currentCost.weight == PathNode::WALL_WEIGHT;
        // A neighbour in the block's own column layout has its index and heuristic found from the
        // current node's; any other link is looked up.
        const int x = currentLinks.x;
        const int y = currentLinks.y;
        const int h = currentCost.hValue;
        const std::uintptr_t here = begin + static_cast<std::uintptr_t>(current) * sizeof(PathNode);
        // False when the search cannot go on here (see Outcome).
        auto visit = [&](bool allowed, PathNode* link, std::uintptr_t nextAddress, int next, bool inLayout,
                         int nextH) __attribute__((always_inline)) {
            if (!allowed || link == nullptr) return true;
            const bool there = inLayout && reinterpret_cast<std::uintptr_t>(link) == nextAddress;
            const int index = there ? next : block.IndexOf(link);
            if (index < 0) {
                outcome = Outcome::LeftBlock;
                return false;
            }
            NodeCost& cost = costs[index];
            if (index == target) {
                // Accepted whatever its weight and state.
                cost.parent = currentNode;
                found = true;
                return true;
            }
            if (currentIsWall || cost.weight == PathNode::WALL_WEIGHT) return true;
            if (cost.searchStamp != stamp) {
                touch(cost, there ? nextH : Heuristic(links[index], targetX, targetY));  // first touch
            } else if (cost.isOnClosedList) {
                return true;
            }
            // The weight of the node being left is paid. Read afresh: a start linked to itself has
            // just changed its own cost.
            const int g = WrappingAdd(WrappingAdd(currentCost.gValue, currentCost.weight), movementCost);
            if (!cost.isOnOpenList) {
                cost.isOnOpenList = true;
                ++open;
                ++listedNodes;
            } else if (g < cost.gValue) {
                openList.Supersede();
            } else {
                return true;  // an equal cost changes nothing
            }
            cost.parent = currentNode;
            cost.gValue = g;
            cost.fValue = WrappingAdd(g, cost.hValue);
            if (openList.AddNode(index, cost.fValue)) return true;
            outcome = Outcome::OutOfWindow;
            return false;
        };
        const bool laidOut = column > 0;
        const bool carryOn =
            visit(currentLinks.moveNorth, currentLinks.north, here + sizeof(PathNode), current + 1,
                  laidOut && y + 1 < column, h + (y >= targetY ? 1 : -1)) &&
            visit(currentLinks.moveEast, currentLinks.east, here + stride, current + column,
                  laidOut && current + column < size, h + (x >= targetX ? 1 : -1)) &&
            visit(currentLinks.moveSouth, currentLinks.south, here - sizeof(PathNode), current - 1, laidOut && y > 0,
                  h + (y <= targetY ? 1 : -1)) &&
            visit(currentLinks.moveWest, currentLinks.west, here - stride, current - column,
                  laidOut && current >= column, h + (x <= targetX ? 1 : -1));
        ++expanded;
        if (!carryOn) break;
        if (found) {
            outcome = Outcome::Found;  // a found target leaves the current node open
            break;
        }
        // The start is open only if linked to itself; it was never taken from the list.
        if (current == start && currentCost.isOnOpenList) {
            openList.Supersede();
            --listedNodes;
        }
        currentCost.isOnClosedList = true;
        currentCost.isOnOpenList = false;
        --open;
        if (expanded == maxExpansions || open <= 0) break;
        // Taken from the list before it is expanded: new entries of equal fValue go before it anyway.
        current = openList.TakeSmallest(costs, listedNodes);
        if (current < 0) break;
        --listedNodes;
    }
    expansions = expanded;
    openCount = open;
    return outcome;
}

}  // namespace GridPathfindingSystem
