#pragma once
// A run of nodes made together (a grid's build, or the new cells of a resize) with their records (see
// NodeSlot) in compact arrays.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/pathfinding/PathNode.h"

namespace GridPathfindingSystem {

class NodeBlock {
public:
    // The block's bounds and records as plain values, which a search keeps in registers.
    struct View {
        std::uintptr_t begin;
        std::uintptr_t end;
        PathNode* nodes;
        NodeLinks* links;
        NodeCost* costs;
        // Nodes per column when the block holds a whole grid column by column (node (x, y) at index
        // x * columnHeight + y, its links cell (x, y)); 0 otherwise.
        int columnHeight;
        int Size() const { return static_cast<int>((end - begin) / sizeof(PathNode)); }
        // The node's index in the block, -1 for a node of another block or none.
        int IndexOf(const PathNode* node) const {
            const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(node) - begin;
            return offset < end - begin ? static_cast<int>(offset / sizeof(PathNode)) : -1;
        }
    };

    NodeBlock(std::size_t capacity, int columnHeight);
    ~NodeBlock();
    NodeBlock(const NodeBlock&) = delete;
    NodeBlock& operator=(const NodeBlock&) = delete;

    // Constructs the next node; its records (see NodeSlot) live in this block.
    PathNode* Add(int x, int y);

    View GetView() {
        return {reinterpret_cast<std::uintptr_t>(nodes), reinterpret_cast<std::uintptr_t>(nodes + size), nodes,
                links.data(), costs.data(), columnHeight};
    }
    void ResetStamps();

private:
    PathNode* nodes;
    std::size_t size = 0;
    std::size_t capacity;
    int columnHeight;
    // Sized up front and never reallocated, so the nodes' references stay valid.
    std::vector<NodeLinks> links;
    std::vector<NodeCost> costs;
};

}  // namespace GridPathfindingSystem
