#pragma once
// The search as it runs on almost every grid: A* over the compact records of one node block in
// column layout (see NodeBlock), with node indices instead of pointers, the block's compiled steps
// instead of the nodes' links and move flags, and OpenBuckets as the open list. It expands exactly
// what the search over the nodes would, and gives up (the caller then runs the general search) on
// what its steps do not cover: a node whose links leave the layout, a wall at either end, or an
// fValue outside the open list's window. The nodes it touched until then that the rerun does not
// reach keep those values, as any node keeps the values of an earlier search until a search reaches it.

#include <cstdint>

#include "game/pathfinding/NodeBlock.h"
#include "game/pathfinding/OpenBuckets.h"

namespace GridPathfindingSystem {

class BlockSearch {
public:
    enum class Outcome { Found, NotFound, OutOfWindow, Unsupported };

    struct Query {
        int start;  // indices into the block
        int target;
        int targetX;
        int targetY;
        std::uint32_t stamp;  // newer than every record's
        int movementCost;
        int maxExpansions;
        int bucketCount;
    };

    // The block's steps must be compiled (NodeBlock::Compile). Leaves parents, costs and flags in the
    // nodes it touched, as the search over the nodes would.
    Outcome Run(const NodeBlock::View& block, const Query& query);
    int Expansions() const { return expansions; }
    // Nodes counted open at the end (the start counts until it is closed).
    int OpenCount() const { return openCount; }
    int RefusedSpan() const { return openList.RefusedSpan(); }

private:
    OpenBuckets openList;
    int expansions = 0;
    int openCount = 0;
};

}  // namespace GridPathfindingSystem
