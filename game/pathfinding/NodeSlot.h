#pragma once
// What the search reads of a node, packed small: a node's weight, and the search's own copy of the
// node's bookkeeping (which search last touched it, its cost, open or closed). The search checks a
// neighbour here and only writes to the node itself, so rejected and finished nodes cost no cache
// misses. Only the search writes the bookkeeping; the node's public fields mirror it.

#include <cstdint>

namespace GridPathfindingSystem {

struct NodeSlot {
    static constexpr std::uint8_t OPEN = 1;
    static constexpr std::uint8_t CLOSED = 2;

    int weight = 0;
    std::uint32_t searchStamp = 0;  // a slot with an older number counts as reset
    int gValue = 0;
    int x = 0;  // the node's cell
    int y = 0;
    std::uint8_t state = 0;
};

}  // namespace GridPathfindingSystem
