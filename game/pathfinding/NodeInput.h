#pragma once
// The node fields the search reads but never writes (weight, links, move flags) are NodeInputs: they
// read and assign like the plain field, and every assignment is counted. A grid keeps a compiled
// summary of these fields for its search (see NodeBlock) and compiles it again before the next
// search once the count has moved. Walls and links are set up once per level, so this happens
// after the set-up and then not again.

#include <cstdint>
#include <type_traits>

namespace GridPathfindingSystem {

class PathNode;

// Assignments to node inputs so far, over all grids (searches run on the main thread only).
class NodeInputWrites {
public:
    static std::uint64_t Count() { return count; }
    static void Note() { ++count; }

private:
    static inline std::uint64_t count = 0;
};

template <typename T>
class NodeInput {
public:
    explicit NodeInput(T& _value) : value(_value) {}
    // A copy would be a second handle on the same field: read it into a plain T instead.
    NodeInput(const NodeInput&) = delete;

    operator T() const { return value; }
    T operator->() const
        requires std::is_pointer_v<T>
    {
        return value;
    }

    NodeInput& operator=(T newValue) {
        value = newValue;
        NodeInputWrites::Note();
        return *this;
    }
    NodeInput& operator=(const NodeInput& other) { return *this = static_cast<T>(other); }

private:
    friend class PathNode;

    T& value;
};

}  // namespace GridPathfindingSystem
