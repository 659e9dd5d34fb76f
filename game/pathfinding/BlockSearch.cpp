#include "game/pathfinding/BlockSearch.h"

#include <algorithm>
#include <cstdlib>

#include "game/pathfinding/WrappingInt.h"

namespace GridPathfindingSystem {
namespace {

// index / column by a multiplication (exact for every 32-bit index and column).
class ColumnDivider {
public:
    explicit ColumnDivider(int column)
        : divisor(static_cast<std::uint32_t>(column)), magic(~std::uint64_t{0} / divisor + 1) {}
    int Column(int index) const {
        const auto n = static_cast<std::uint32_t>(index);
        // The magic number of 1 does not fit in 64 bits.
        return static_cast<int>(divisor == 1 ? n : static_cast<std::uint32_t>((static_cast<unsigned __int128>(magic) * n) >> 64));
    }

private:
    std::uint32_t divisor;
    std::uint64_t magic;
};

}  // namespace

BlockSearch::Outcome BlockSearch::Run(const NodeBlock::View& block, const Query& query) {
    const int column = block.columnHeight;
    if (column <= 0) return Outcome::Unsupported;
    NodeCost* const costs = block.costs;
    const int start = query.start;
    const int target = query.target;
    // A target is accepted whatever its weight, and a wall start reaches nothing but the target:
    // the steps leave walls out, so these searches go to the general search.
    if (costs[start].weight == PathNode::WALL_WEIGHT || costs[target].weight == PathNode::WALL_WEIGHT)
        return Outcome::Unsupported;
    // Everything the loop reads is copied into locals: the compiler cannot tell that the records
    // written in the loop do not overlap it, and would load it again after every write.
    const std::uint8_t* const steps = block.steps;
    PathNode* const nodes = block.nodes;
    const int targetX = query.targetX;
    const int targetY = query.targetY;
    const std::uint32_t stamp = query.stamp;
    const int movementCost = query.movementCost;
    const int maxExpansions = query.maxExpansions;
    const ColumnDivider divider(column);

    auto touch = [&](NodeCost& cost, int h) {
        cost.searchStamp = stamp;
        cost.parent = nullptr;
        cost.hValue = h;
        cost.isOnOpenList = false;
        cost.isOnClosedList = false;
        cost.back = 0;
    };
    touch(costs[target], 0);
    const int startX = divider.Column(start);
    touch(costs[start], std::abs(startX - targetX) + std::abs(start - startX * column - targetY));
    costs[start].gValue = 0;
    // Every node is expanded at most once and adds at most four entries.
    OpenBuckets::Session list = openList.Begin(
        query.bucketCount, costs[start].hValue, 4 * static_cast<std::size_t>(std::min(maxExpansions, block.Size())) + 2);

    int open = 1;         // the start counts as open but never enters the open list
    int listedNodes = 0;  // open nodes in the open list
    int expanded = 0;
    bool found = false;
    Outcome outcome = Outcome::NotFound;
    int current = start;
    PathNode* currentNode = &nodes[start];
    // Opens `next` (or lowers its cost) at cost `g` from the current node, `back` being the step from
    // `next` to it; false when the open list refuses the fValue.
    auto reach = [&](int next, int nextH, int g, std::uint8_t back) __attribute__((always_inline)) {
        NodeCost& cost = costs[next];
        if (cost.searchStamp != stamp) {
            // First reached: the whole record at once.
            cost.searchStamp = stamp;
            cost.hValue = nextH;
            cost.isOnClosedList = false;
            cost.isOnOpenList = true;
            ++open;
            ++listedNodes;
        } else if (cost.isOnClosedList) {
            return true;
        } else if (g < cost.gValue) {
            list.Supersede();
        } else {
            return true;  // an equal cost changes nothing
        }
        cost.parent = currentNode;
        cost.gValue = g;
        cost.fValue = WrappingAdd(g, cost.hValue);
        cost.back = back;
        if (list.AddNode(next, cost.fValue)) return true;
        outcome = Outcome::OutOfWindow;
        return false;
    };
    // Per step direction (north, east, south, west): the index offset and the step back.
    const int offsets[4] = {1, column, -1, -column};
    constexpr std::uint8_t backs[4] = {NodeBlock::STEP_SOUTH, NodeBlock::STEP_WEST, NodeBlock::STEP_NORTH,
                                       NodeBlock::STEP_EAST};
    for (;;) {
        const std::uint8_t step = steps[current];
        if ((step & NodeBlock::STEP_IRREGULAR) != 0) {
            outcome = Outcome::Unsupported;
            break;
        }
        NodeCost& here = costs[current];
        const int x = divider.Column(current);
        const int y = current - x * column;
        const int h = here.hValue;
        // The steps (north, east, south, west) that lead away from the target: there the heuristic
        // grows by one, elsewhere it shrinks by one.
        const unsigned away = static_cast<unsigned>(y >= targetY) | static_cast<unsigned>(x >= targetX) << 1 |
                              static_cast<unsigned>(y <= targetY) << 2 | static_cast<unsigned>(x <= targetX) << 3;
        // Steps lead to layout neighbours, none of them a wall, and the current node is no wall. The
        // step back leads to the parent, which is closed.
        const int weight = (step & NodeBlock::STEP_WEIGHTED) != 0 ? here.weight : 0;
        const int g = WrappingAdd(WrappingAdd(here.gValue, weight), movementCost);
        bool carryOn = true;
        for (unsigned todo = step & 15u & ~static_cast<unsigned>(here.back); todo != 0; todo &= todo - 1) {
            const int direction = __builtin_ctz(todo);
            const int next = current + offsets[direction];
            if (next == target) {
                costs[target].parent = currentNode;  // its step back stays 0
                found = true;
            } else if (!reach(next, h + static_cast<int>((away >> direction) & 1u) * 2 - 1, g,
                              backs[direction])) {
                carryOn = false;
                break;
            }
        }
        ++expanded;
        if (!carryOn) break;
        if (found) {
            outcome = Outcome::Found;  // a found target leaves the current node open
            break;
        }
        here.isOnClosedList = true;
        here.isOnOpenList = false;
        --open;
        if (expanded == maxExpansions || open <= 0) break;
        // Taken from the list before it is expanded: new entries of equal fValue go before it anyway.
        current = list.TakeSmallest([&](int node) { return costs[node].isOnOpenList; }, listedNodes);
        if (current < 0) break;
        currentNode = &nodes[current];
        --listedNodes;
    }
    openList.End(list);
    expansions = expanded;
    openCount = open;
    return outcome;
}

}  // namespace GridPathfindingSystem
