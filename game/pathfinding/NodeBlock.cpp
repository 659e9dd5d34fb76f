/*
 * Stores nodes in one raw allocation with their links and costs in parallel arrays, where one
 * index names the same node in each. Add fills the arrays in order, and Compile then condenses
 * links and weights into a step byte per node for the block search. Compile must run after changes
 * to those inputs and before the steps are read.
 */
#include "game/pathfinding/NodeBlock.h"

#include <new>

namespace GridPathfindingSystem {

// Allocates without constructing, so Add may be called at most capacity times.
NodeBlock::NodeBlock(std::size_t _capacity, int _columnHeight)
    : nodes(static_cast<PathNode*>(::operator new(_capacity * sizeof(PathNode), std::align_val_t(alignof(PathNode))))),
      capacity(_capacity),
      columnHeight(_columnHeight),
      links(_capacity),
      costs(_capacity),
      steps(_columnHeight > 0 ? _capacity : 0) {}

NodeBlock::~NodeBlock() {
    // Only the first size slots hold constructed nodes.
    for (std::size_t i = 0; i < size; ++i) nodes[i].~PathNode();
    ::operator delete(nodes, std::align_val_t(alignof(PathNode)));
}

PathNode* NodeBlock::Add(int x, int y) {
    links[size].x = x;
    links[size].y = y;
    PathNode* node = new (&nodes[size]) PathNode(x, y, NodeSlot{links[size], costs[size]});
    ++size;
    return node;
}

void NodeBlock::ResetStamps() {
    for (NodeCost& cost : costs) cost.searchStamp = 0;
}

void NodeBlock::Compile() {
    // Blocks without a column layout have no steps array to fill.
    if (columnHeight == 0 || (compiled && compiledAtWrites == NodeInputWrites::Count())) return;
    const int count = static_cast<int>(size);
    for (int i = 0; i < count; ++i) steps[static_cast<std::size_t>(i)] = CompileSteps(i);
    compiled = true;
    compiledAtWrites = NodeInputWrites::Count();
}

std::uint8_t NodeBlock::CompileSteps(int index) const {
    const NodeLinks& link = links[static_cast<std::size_t>(index)];
    const int weight = costs[static_cast<std::size_t>(index)].weight;
    // With a columnHeight of 10, index 23 is y 3 of column 2: north is 24, east 33, south 22, west
    // 13. At y 9, index + 1 belongs to the next column, hence the bound check.
    const int y = index % columnHeight;
    const int count = static_cast<int>(size);
    std::uint8_t result = weight != 0 ? STEP_WEIGHTED : 0;
    auto step = [&](bool allowed, const PathNode* target, bool inLayout, int neighbour, std::uint8_t bit) {
        if (!allowed || target == nullptr) return;
        if (!inLayout || target != &nodes[neighbour]) {
            result |= STEP_IRREGULAR;
            return;
        }
        // A wall at either end leaves the bit unset.
        if (weight != PathNode::WALL_WEIGHT && costs[static_cast<std::size_t>(neighbour)].weight != PathNode::WALL_WEIGHT)
            result |= bit;
    };
    step(link.moveNorth, link.north, y + 1 < columnHeight, index + 1, STEP_NORTH);
    step(link.moveEast, link.east, index + columnHeight < count, index + columnHeight, STEP_EAST);
    step(link.moveSouth, link.south, y > 0, index - 1, STEP_SOUTH);
    step(link.moveWest, link.west, index >= columnHeight, index - columnHeight, STEP_WEST);
    return result;
}

}  // namespace GridPathfindingSystem
