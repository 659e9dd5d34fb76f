#pragma once
// One node of the walkability grid: its weight, links to its four neighbours, the directions the
// search may leave it in, and the bookkeeping of the last search that reached it.

#include <memory>
#include <string>

#include "engine/core/Vector3.h"
#include "game/pathfinding/LazyEvent.h"
#include "game/pathfinding/MapPos.h"
#include "game/pathfinding/NodeInput.h"
#include "game/pathfinding/NodeSlot.h"
#include "game/pathfinding/WrappingInt.h"

namespace GridPathfindingSystem {

// World point of node (x, y): worldOrigin + (x * nodeSize, y * nodeSize, 0).
Engine::Vector3 NodeWorldPoint(Engine::Vector3 worldOrigin, float nodeSize, int x, int y);

// Weight, links, move flags and the search bookkeeping live in the node's records (see NodeSlot): in
// its grid's compact arrays for a grid's node, inside the node for a node made on its own. The fields
// the search only reads are NodeInputs (see NodeInput.h).
class PathNode {
public:
    // Weight of a wall node; 0 is free ground, any other value is an extra cost paid when leaving.
    static constexpr int WALL_WEIGHT = 56000;

    // Search bookkeeping; meaningful for the nodes the last search reached (see GridPathfinding).
    PathNode*& parent;
    int& gValue;
    int& hValue;
    int& fValue;
    bool& isOnOpenList;
    bool& isOnClosedList;
    int xPos;
    int yPos;
    NodeInput<int> weight;
    NodeInput<PathNode*> north;
    NodeInput<PathNode*> south;
    NodeInput<PathNode*> west;
    NodeInput<PathNode*> east;
    NodeInput<bool> moveNorth;
    NodeInput<bool> moveSouth;
    NodeInput<bool> moveWest;
    NodeInput<bool> moveEast;
    // Raised by SetWalkable (sender: this node).
    LazyEvent<> OnWalkableChanged;

private:
    friend class GridPathfinding;
    friend class NodeBlock;

    PathNode(int _xPos, int _yPos, NodeSlot slot);
    PathNode(int _xPos, int _yPos, std::unique_ptr<NodeRecords>&& own);
    PathNode(int _xPos, int _yPos, NodeSlot slot, std::unique_ptr<NodeRecords>&& own);

    // The records the fields refer to; each starts with the field it is found through.
    NodeSlot Slot() {
        return {*reinterpret_cast<NodeLinks*>(&north.value), *reinterpret_cast<NodeCost*>(&parent)};
    }

    std::unique_ptr<NodeRecords> ownRecords;  // none for a grid's node

public:
    PathNode(int _xPos, int _yPos);
    PathNode(const PathNode&) = delete;
    PathNode& operator=(const PathNode&) = delete;

    void SetWalkable(bool walkable);
    void SetWeight(int newWeight) { weight = newWeight; }
    void TestHitbox() { weight = 0; }
    bool IsWalkable() const { return weight < WALL_WEIGHT; }
    void ResetRestrictions();
    MapPos GetMapPos() const { return MapPos(xPos, yPos); }
    // Wraps instead of overflowing (see WrappingInt.h).
    void CalculateFValue() { fValue = WrappingAdd(gValue, hValue); }
    Engine::Vector3 GetWorldVector(Engine::Vector3 worldOrigin, float nodeSize) const;
    std::string ToString() const;
};

}  // namespace GridPathfindingSystem
