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

// Marks nodes irregular for one search, so it expands them from their own fields: the start (it may
// be a wall) and, when the target is a wall, the nodes next to it (their steps leave it out, but a
// target is accepted whatever its weight).
class IrregularMarks {
public:
    explicit IrregularMarks(std::uint8_t* _steps) : steps(_steps) {}
    ~IrregularMarks() {
        while (count > 0) {
            --count;
            steps[marked[count].index] = marked[count].steps;
        }
    }
    IrregularMarks(const IrregularMarks&) = delete;
    IrregularMarks& operator=(const IrregularMarks&) = delete;

    void Mark(int index) {
        marked[count++] = {index, steps[index]};
        steps[index] |= NodeBlock::STEP_IRREGULAR;
    }

private:
    struct Saved {
        int index;
        std::uint8_t steps;
    };
    std::uint8_t* steps;
    Saved marked[5];
    int count = 0;
};

}  // namespace

BlockSearch::Outcome BlockSearch::Run(const NodeBlock::View& block, const Query& query) {
    const int column = block.columnHeight;
    if (column <= 0) return Outcome::LeftBlock;
    const int size = block.Size();
    // Everything the loop reads is copied into locals: the compiler cannot tell that the records
    // written in the loop do not overlap it, and would load it again after every write.
    const std::uint8_t* const steps = block.steps;
    const NodeLinks* const links = block.links;
    NodeCost* const costs = block.costs;
    PathNode* const nodes = block.nodes;
    const int start = query.start;
    const int target = query.target;
    const int targetX = query.targetX;
    const int targetY = query.targetY;
    const std::uint32_t stamp = query.stamp;
    const int movementCost = query.movementCost;
    const int maxExpansions = query.maxExpansions;
    const ColumnDivider divider(column);
    auto heuristic = [&](int index) __attribute__((always_inline)) {
        const int x = divider.Column(index);
        return std::abs(x - targetX) + std::abs(index - x * column - targetY);
    };

    IrregularMarks marks(block.steps);
    marks.Mark(start);
    if (costs[target].weight == PathNode::WALL_WEIGHT) {
        const int y = target % column;
        if (y + 1 < column) marks.Mark(target + 1);
        if (y > 0) marks.Mark(target - 1);
        if (target + column < size) marks.Mark(target + column);
        if (target >= column) marks.Mark(target - column);
    }
    auto touch = [&](NodeCost& cost, int h) {
        cost.searchStamp = stamp;
        cost.parent = nullptr;
        cost.hValue = h;
        cost.isOnOpenList = false;
        cost.isOnClosedList = false;
        cost.back = 0;
    };
    touch(costs[target], 0);
    touch(costs[start], heuristic(start));
    costs[start].gValue = 0;
    // Every node is expanded at most once and adds at most four entries.
    OpenBuckets::Session list =
        openList.Begin(query.bucketCount, costs[start].hValue, 4 * static_cast<std::size_t>(std::min(maxExpansions, size)) + 2);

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
        } else if (!cost.isOnOpenList) {
            cost.isOnOpenList = true;  // the start, linked to itself
            ++open;
            ++listedNodes;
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
    auto accept = [&]() __attribute__((always_inline)) {
        costs[target].parent = currentNode;  // its step back stays 0: routes are collected from its parent
        found = true;
    };
    // Per step direction (north, east, south, west): the index offset and the step back.
    const int offsets[4] = {1, column, -1, -column};
    constexpr std::uint8_t backs[4] = {NodeBlock::STEP_SOUTH, NodeBlock::STEP_WEST, NodeBlock::STEP_NORTH,
                                       NodeBlock::STEP_EAST};
    for (;;) {
        const std::uint8_t step = steps[current];
        const int x = divider.Column(current);
        const int y = current - x * column;
        NodeCost& here = costs[current];
        const int h = here.hValue;
        // The heuristic of each neighbour: one more or one less than here.
        const int hs[4] = {h + (y >= targetY ? 1 : -1), h + (x >= targetX ? 1 : -1), h + (y <= targetY ? 1 : -1),
                           h + (x <= targetX ? 1 : -1)};
        bool carryOn = true;
        if ((step & NodeBlock::STEP_IRREGULAR) == 0) {
            // Steps lead to layout neighbours, none of them a wall, and the current node is no wall.
            // The step back leads to the parent, which is closed.
            const int weight = (step & NodeBlock::STEP_WEIGHTED) != 0 ? here.weight : 0;
            const int g = WrappingAdd(WrappingAdd(here.gValue, weight), movementCost);
            for (unsigned todo = step & 15u & ~static_cast<unsigned>(here.back); todo != 0; todo &= todo - 1) {
                const int direction = __builtin_ctz(todo);
                const int next = current + offsets[direction];
                if (next == target) {
                    accept();
                } else if (!reach(next, hs[direction], g, backs[direction])) {
                    carryOn = false;
                    break;
                }
            }
        } else {
            // From the node's own fields, as the search over the nodes does.
            const NodeLinks& link = links[current];
            const bool currentIsWall = here.weight == PathNode::WALL_WEIGHT;
            auto follow = [&](int direction, bool allowed, const PathNode* to, bool inLayout) __attribute__((always_inline)) {
                if (!allowed || to == nullptr) return true;
                const int layoutNext = current + offsets[direction];
                const bool regular = inLayout && to == &nodes[layoutNext];
                const int next = regular ? layoutNext : block.IndexOf(to);
                if (next < 0) {
                    outcome = Outcome::LeftBlock;
                    return false;
                }
                if (next == target) {
                    accept();
                    return true;
                }
                if (currentIsWall || costs[next].weight == PathNode::WALL_WEIGHT) return true;
                // Read afresh: a start linked to itself has just changed its own cost.
                const int g = WrappingAdd(WrappingAdd(here.gValue, here.weight), movementCost);
                return reach(next, regular ? hs[direction] : heuristic(next), g, regular ? backs[direction] : 0);
            };
            carryOn = follow(0, link.moveNorth, link.north, y + 1 < column) &&
                      follow(1, link.moveEast, link.east, current + column < size) &&
                      follow(2, link.moveSouth, link.south, y > 0) &&
                      follow(3, link.moveWest, link.west, current >= column);
        }
        ++expanded;
        if (!carryOn) break;
        if (found) {
            outcome = Outcome::Found;  // a found target leaves the current node open
            break;
        }
        // The start is open only if linked to itself; it was never taken from the list.
        if (current == start && here.isOnOpenList) {
            list.Supersede();
            --listedNodes;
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
