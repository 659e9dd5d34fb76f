/*
 * Binds a node's cost, link and move-flag fields to its records, so the node and the search work
 * on the same memory. Construction always ends in the four-argument constructor; a node made on
 * its own keeps its records in ownRecords, while one given a slot needs those records to outlive
 * it.
 */
#include "game/pathfinding/PathNode.h"

#include <utility>

namespace GridPathfindingSystem {

// The cell is kept twice, in xPos/yPos and in the links record, and fresh records start at cell
// (0, 0), so it is copied in here.
PathNode::PathNode(int _xPos, int _yPos) : PathNode(_xPos, _yPos, std::make_unique<NodeRecords>()) {
    ownRecords->links.x = _xPos;
    ownRecords->links.y = _yPos;
}

PathNode::PathNode(int _xPos, int _yPos, NodeSlot slot) : PathNode(_xPos, _yPos, slot, nullptr) {}

// `own` is still only a reference here, so the slot can read it in the same argument list;
// ownership moves when ownRecords is initialised, and the records keep their address.
PathNode::PathNode(int _xPos, int _yPos, std::unique_ptr<NodeRecords>&& own)
    : PathNode(_xPos, _yPos, NodeSlot{own->links, own->cost}, std::move(own)) {}

PathNode::PathNode(int _xPos, int _yPos, NodeSlot slot, std::unique_ptr<NodeRecords>&& own)
    : parent(slot.cost.parent),
      gValue(slot.cost.gValue),
      hValue(slot.cost.hValue),
      fValue(slot.cost.fValue),
      isOnOpenList(slot.cost.isOnOpenList),
      isOnClosedList(slot.cost.isOnClosedList),
      xPos(_xPos),
      yPos(_yPos),
      weight(slot.cost.weight),
      north(slot.links.north),
      south(slot.links.south),
      west(slot.links.west),
      east(slot.links.east),
      moveNorth(slot.links.moveNorth),
      moveSouth(slot.links.moveSouth),
      moveWest(slot.links.moveWest),
      moveEast(slot.links.moveEast),
      ownRecords(std::move(own)) {}

// Making a node walkable also drops any extra cost it had. The write is counted and the event
// raised even when the weight stays the same.
void PathNode::SetWalkable(bool walkable) {
    weight = walkable ? 0 : WALL_WEIGHT;
    if (OnWalkableChanged.HasSubscribers()) OnWalkableChanged.Raise(this);
}

void PathNode::ResetRestrictions() {
    moveNorth = true;
    moveSouth = true;
    moveWest = true;
    moveEast = true;
}

Engine::Vector3 NodeWorldPoint(Engine::Vector3 worldOrigin, float nodeSize, int x, int y) {
    return worldOrigin + Engine::Vector3(static_cast<float>(x) * nodeSize, static_cast<float>(y) * nodeSize, 0.0f);
}

Engine::Vector3 PathNode::GetWorldVector(Engine::Vector3 worldOrigin, float nodeSize) const {
    return NodeWorldPoint(worldOrigin, nodeSize, xPos, yPos);
}

std::string PathNode::ToString() const { return "x: " + std::to_string(xPos) + ", y:" + std::to_string(yPos); }

}  // namespace GridPathfindingSystem
