#pragma once
// A run of nodes made together (a grid's build, or the new cells of a resize) with their slots (see
// NodeSlot) in one compact array.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/pathfinding/PathNode.h"

namespace GridPathfindingSystem {

class NodeBlock {
public:
    // The block's bounds and slots as plain values, which a search keeps in registers.
    struct View {
        std::uintptr_t begin;
        std::uintptr_t end;
        const PathNode* nodes;
        NodeSlot* slots;
        bool Holds(const PathNode* node) const {
            const auto address = reinterpret_cast<std::uintptr_t>(node);
            return address >= begin && address < end;
        }
        NodeSlot& SlotOf(const PathNode* node) const { return slots[node - nodes]; }
    };

    explicit NodeBlock(std::size_t capacity);
    ~NodeBlock();
    NodeBlock(const NodeBlock&) = delete;
    NodeBlock& operator=(const NodeBlock&) = delete;

    // Constructs the next node; its weight lives in this block.
    PathNode* Add(int x, int y);
    std::size_t Size() const { return size; }
    PathNode& operator[](std::size_t i) { return nodes[i]; }

    View GetView() {
        return {reinterpret_cast<std::uintptr_t>(nodes), reinterpret_cast<std::uintptr_t>(nodes + size), nodes,
                slots.data()};
    }
    void ResetStamps();

private:
    PathNode* nodes;
    std::size_t size = 0;
    std::size_t capacity;
    std::vector<NodeSlot> slots;
};

}  // namespace GridPathfindingSystem
