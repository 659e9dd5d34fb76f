#include "game/pathfinding/NodeBlock.h"

#include <new>

namespace GridPathfindingSystem {

NodeBlock::NodeBlock(std::size_t _capacity, int _columnHeight)
    : nodes(static_cast<PathNode*>(::operator new(_capacity * sizeof(PathNode), std::align_val_t(alignof(PathNode))))),
      capacity(_capacity),
      columnHeight(_columnHeight),
      links(_capacity),
      costs(_capacity) {}

NodeBlock::~NodeBlock() {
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

}  // namespace GridPathfindingSystem
