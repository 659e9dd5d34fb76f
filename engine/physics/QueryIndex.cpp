/*
 * Turns the entries added so far into a binary tree stored in one vector, with the root at index
 * 0. A range is halved at the median box centre until it fits in a leaf. Leaves name their entries
 * by range, so building reorders the entries.
 */
#include "engine/physics/QueryIndex.h"

#include <algorithm>

namespace Engine {

void QueryIndex::Build() {
    nodes.clear();
    if (entries.empty()) return;
    nodes.reserve(2 * entries.size());
    BuildRange(0, static_cast<int>(entries.size()));
}

int QueryIndex::BuildRange(int first, int count) {
    int index = static_cast<int>(nodes.size());
    nodes.emplace_back();
    auto begin = entries.begin() + first;
    b2AABB box = begin->box;
    b2Vec2 cLow = box.GetCenter(), cHigh = cLow;
    for (int i = 1; i < count; ++i) {
        const b2AABB& b = entries[static_cast<std::size_t>(first + i)].box;
        box.Combine(b);
        b2Vec2 c = b.GetCenter();
        cLow = b2Min(cLow, c);
        cHigh = b2Max(cHigh, c);
    }
    if (count <= LEAF_SIZE) {
        Node& leaf = nodes[static_cast<std::size_t>(index)];
        leaf.box = box;
        leaf.first = first;
        leaf.count = count;
        return index;
    }
    bool alongX = cHigh.x - cLow.x >= cHigh.y - cLow.y;
    int half = count / 2;
    // Lower plus upper bound is twice the centre, which orders the same. Nine entries split into 4
    // and 5, and the 5 again into 2 and 3.
    std::nth_element(begin, begin + half, begin + count, [alongX](const Entry& a, const Entry& b) {
        return alongX ? a.box.lowerBound.x + a.box.upperBound.x < b.box.lowerBound.x + b.box.upperBound.x
                      : a.box.lowerBound.y + a.box.upperBound.y < b.box.lowerBound.y + b.box.upperBound.y;
    });
    int left = BuildRange(first, half);
    int right = BuildRange(first + half, count - half);
    // Looked up only now, since the recursive calls append to the vector.
    Node& node = nodes[static_cast<std::size_t>(index)];
    node.box = box;
    node.left = left;
    node.right = right;
    return index;
}

}  // namespace Engine
