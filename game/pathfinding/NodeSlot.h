#pragma once
// The node fields the search reads and writes, kept apart from the node objects in two compact
// records per node: NodeLinks (links, move flags and cell, read when the steps are compiled and by the
// general search) and NodeCost (weight and search bookkeeping, read for every neighbour looked at). The node's public
// fields of those names refer here, so the search works on these small records alone and never
// waits for a node object.

#include <cstdint>

namespace GridPathfindingSystem {

class PathNode;

// `north` and `parent` come first: a node finds its records from its references to them.
struct NodeLinks {
    PathNode* north = nullptr;
    PathNode* south = nullptr;
    PathNode* west = nullptr;
    PathNode* east = nullptr;
    int x = 0;  // the node's cell
    int y = 0;
    bool moveNorth = true;
    bool moveSouth = true;
    bool moveWest = true;
    bool moveEast = true;
};

struct NodeCost {
    PathNode* parent = nullptr;
    int gValue = 0;
    int hValue = 0;
    int fValue = 0;
    int weight = 0;
    std::uint32_t searchStamp = 0;  // the search that last touched the node; older ones count as reset
    bool isOnOpenList = false;
    bool isOnClosedList = false;
    // The step back to the parent (a NodeBlock step bit) when the block search reached the node from
    // its layout neighbour; 0 otherwise.
    std::uint8_t back = 0;
};

// Both records of one node.
struct NodeSlot {
    NodeLinks& links;
    NodeCost& cost;
};

// The records of a node made on its own.
struct NodeRecords {
    NodeLinks links;
    NodeCost cost;
};

}  // namespace GridPathfindingSystem
