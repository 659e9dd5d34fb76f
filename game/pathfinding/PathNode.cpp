#include "game/pathfinding/PathNode.h"

namespace GridPathfindingSystem {

PathNode::PathNode(int _xPos, int _yPos) : weight(ownSlot.weight), xPos(_xPos), yPos(_yPos) {
    ownSlot.x = _xPos;
    ownSlot.y = _yPos;
}

PathNode::PathNode(int _xPos, int _yPos, NodeSlot& slot) : weight(slot.weight), xPos(_xPos), yPos(_yPos) {}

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
