#pragma once
// One node of the walkability grid: its weight, links to its four neighbours, the directions the
// search may leave it in, and the bookkeeping of the last search that reached it.

#include <cstdint>
#include <string>

#include "engine/core/Vector3.h"
#include "game/pathfinding/LazyEvent.h"
#include "game/pathfinding/MapPos.h"
#include "game/pathfinding/NodeSlot.h"
#include "game/pathfinding/WrappingInt.h"

namespace GridPathfindingSystem {

// World point of node (x, y): worldOrigin + (x * nodeSize, y * nodeSize, 0).
Engine::Vector3 NodeWorldPoint(Engine::Vector3 worldOrigin, float nodeSize, int x, int y);

// Laid out for the search: what it writes for a neighbour (costs, flags, open-list links, parent)
// shares the first cache line, the neighbour links it reads the second.
class alignas(64) PathNode {
public:
    // Weight of a wall node; 0 is free ground, any other value is an extra cost paid when leaving.
    static constexpr int WALL_WEIGHT = 56000;

    // A grid's node keeps its weight in its grid's compact slots (see NodeSlot); a node made on its own
    // keeps it inside itself.
    int& weight;
    int gValue = 0;
    int hValue = 0;
    int fValue = 0;
    int xPos;
    int yPos;
    bool moveNorth = true;
    bool moveSouth = true;
    bool moveWest = true;
    bool moveEast = true;
    // Search bookkeeping; meaningful for the nodes the last search reached (see GridPathfinding).
    bool isOnOpenList = false;
    bool isOnClosedList = false;

private:
    friend class GridPathfinding;
    friend class NodeBlock;
    friend class OpenBuckets;

    PathNode(int _xPos, int _yPos, NodeSlot& slot);

    // Links of the open-list bucket this node is in while it is open.
    PathNode* openPrev = nullptr;
    PathNode* openNext = nullptr;

public:
    PathNode* parent = nullptr;
    PathNode* north = nullptr;
    PathNode* south = nullptr;
    PathNode* west = nullptr;
    PathNode* east = nullptr;
    // Raised by SetWalkable (sender: this node).
    LazyEvent<> OnWalkableChanged;

private:
    NodeSlot ownSlot;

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
