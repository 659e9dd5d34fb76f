#include "game/pathfinding/NodeBlock.h"

#include <new>

namespace GridPathfindingSystem {

NodeBlock::NodeBlock(std::size_t _capacity)
    : nodes(static_cast<PathNode*>(::operator new(_capacity * sizeof(PathNode), std::align_val_t(alignof(PathNode))))),
      capacity(_capacity),
      slots(_capacity) {}

NodeBlock::~NodeBlock() {
    for (std::size_t i = 0; i < size; ++i) nodes[i].~PathNode();
    ::operator delete(nodes, std::align_val_t(alignof(PathNode)));
}

PathNode* NodeBlock::Add(int x, int y) {
    // The slot array never reallocates (sized up front), so the node's reference stays valid.
    NodeSlot& slot = slots[size];
    slot.x = x;
    slot.y = y;
    PathNode* node = new (&nodes[size]) PathNode(x, y, slot);
    ++size;
    return node;
}

void NodeBlock::ResetStamps() {
    for (NodeSlot& slot : slots) slot.searchStamp = 0;
}

}  // namespace GridPathfindingSystem
