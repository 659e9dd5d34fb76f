#pragma once
// The search's fast open list: one LIFO bucket per fValue in a sliding window of fValues.
// It hands out nodes in exactly the order of BinaryTree (ascending fValue, later insertion first
// among equal ones) as long as every open fValue lies in [lowest open fValue, that + bucket count).
// AddNode refuses a node outside that window and the search then starts again with a wider window
// or with BinaryTree, so the order is never approximated.

#include <vector>

#include "game/pathfinding/PathNode.h"

namespace GridPathfindingSystem {

class OpenBuckets {
public:
    // Largest window; wider step costs go to BinaryTree.
    static constexpr int MAX_BUCKETS = 4096;

    // Empties the list and keeps at least `bucketCount` (a power of two) buckets; `lowestF` is a lower
    // bound of every fValue that will be added.
    void Reset(int bucketCount, int lowestF);
    int BucketCount() const { return static_cast<int>(heads.size()); }

    // False (and nothing added) when the node's fValue is outside the window.
    bool AddNode(PathNode* node) {
        // Unsigned difference: also refuses fValues below the window (and wrapped sums).
        const unsigned offset = static_cast<unsigned>(node->fValue) - static_cast<unsigned>(lowF);
        if (offset > mask) return Refuse(node);
        PathNode*& head = heads[static_cast<unsigned>(node->fValue) & mask];
        node->openPrev = nullptr;
        node->openNext = head;
        if (head != nullptr) head->openPrev = node;
        head = node;
        ++count;
        return true;
    }
    // The node must be in the list; it is found through its fValue at the time it was added.
    void RemoveNode(PathNode* node) {
        if (node->openPrev != nullptr) node->openPrev->openNext = node->openNext;
        else heads[static_cast<unsigned>(node->fValue) & mask] = node->openNext;
        if (node->openNext != nullptr) node->openNext->openPrev = node->openPrev;
        --count;
    }
    // Smallest fValue, latest inserted among equal ones; none when empty.
    PathNode* GetSmallest() {
        if (count == 0) return nullptr;
        while (heads[static_cast<unsigned>(lowF) & mask] == nullptr) ++lowF;
        return heads[static_cast<unsigned>(lowF) & mask];
    }
    // How far outside the window the last refused fValue lay (0 when it lay below the window).
    int RefusedSpan() const { return refusedSpan; }

private:
    bool Refuse(const PathNode* node);

    std::vector<PathNode*> heads;
    unsigned mask = 0;
    int lowF = 0;  // no open node has a smaller fValue
    int count = 0;
    int refusedSpan = 0;
};

}  // namespace GridPathfindingSystem
