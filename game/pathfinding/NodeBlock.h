#pragma once
// A run of nodes made together (a grid's build, or the new cells of a resize) with their records (see
// NodeSlot) in compact arrays.
//
// A block that holds a whole grid column by column also keeps one byte of steps per node: which of
// the four neighbours in its own layout the search can step to, compiled from the node's inputs (see
// NodeInput.h) and its neighbours' weights.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/pathfinding/PathNode.h"

namespace GridPathfindingSystem {

class NodeBlock {
public:
    // Step bits, in the order the search visits the neighbours.
    static constexpr std::uint8_t STEP_NORTH = 1;
    static constexpr std::uint8_t STEP_EAST = 2;
    static constexpr std::uint8_t STEP_SOUTH = 4;
    static constexpr std::uint8_t STEP_WEST = 8;
    // Some link the node may leave by leads elsewhere than its layout neighbour: the steps do not
    // describe the node, and a search that expands it goes to the general search.
    static constexpr std::uint8_t STEP_IRREGULAR = 16;
    // Leaving the node costs its weight on top of the step (weight not 0).
    static constexpr std::uint8_t STEP_WEIGHTED = 32;

    // The block's bounds and records as plain values, which a search keeps in registers.
    struct View {
        std::uintptr_t begin;
        std::uintptr_t end;
        PathNode* nodes;
        NodeCost* costs;
        // Compiled steps; only for a block in column layout.
        const std::uint8_t* steps;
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
                costs.data(), steps.data(), columnHeight};
    }
    void ResetStamps();

    // Brings the steps up to date: compiles them all again when any node input was assigned since
    // the last call (see NodeInputWrites), else does nothing.
    void Compile();

private:
    std::uint8_t CompileSteps(int index) const;

    PathNode* nodes;
    std::size_t size = 0;
    [[maybe_unused]] std::size_t capacity;
    int columnHeight;
    // Sized up front and never reallocated, so the nodes' references stay valid.
    std::vector<NodeLinks> links;
    std::vector<NodeCost> costs;
    std::vector<std::uint8_t> steps;  // empty unless in column layout
    bool compiled = false;
    std::uint64_t compiledAtWrites = 0;
};

}  // namespace GridPathfindingSystem
