#pragma once
// The physics module's query tree (sources of engine/physics only): a bounding-volume hierarchy
// over fixtures' boxes for ray casts and overlap tests.

#include <box2d/box2d.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace Engine {

class Collider2D;

// A bounding-volume hierarchy over fixtures' AABBs for queries, rebuilt (median split, O(n log n))
// when its contents moved. Box2D's own broad-phase tree degrades as bodies move (its rebuild is
// O(n³)); rebuilt from scratch, this one stays tight. Vectors keep their capacity: no allocation
// in steady state.
class QueryIndex {
public:
    struct Entry {
        b2AABB box;
        b2Fixture* fixture;
        Collider2D* collider;
    };

    void Clear() { entries.clear(); nodes.clear(); }
    void Add(b2Fixture* fixture, Collider2D* collider) { entries.push_back({fixture->GetAABB(0), fixture, collider}); }
    void Build();
    bool Empty() const { return entries.empty(); }

    // fn(const Entry&) for entries whose box contains `p` (boundaries included, as for boxes).
    template <typename Fn>
    void QueryPoint(const b2Vec2& p, Fn&& fn) const {
        b2AABB point;
        point.lowerBound = p;
        point.upperBound = p;
        QueryBox(point, std::forward<Fn>(fn));
    }

    // fn(const Entry&) for entries whose box overlaps `box`.
    template <typename Fn>
    void QueryBox(const b2AABB& box, Fn&& fn) const {
        if (nodes.empty()) return;
        int stack[STACK];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& n = nodes[static_cast<std::size_t>(stack[--top])];
            if (!b2TestOverlap(n.box, box)) continue;
            if (n.count > 0) {
                for (int i = n.first; i < n.first + n.count; ++i)
                    if (b2TestOverlap(entries[static_cast<std::size_t>(i)].box, box)) fn(entries[static_cast<std::size_t>(i)]);
            } else if (top + 2 <= STACK) {
                stack[top++] = n.left;
                stack[top++] = n.right;
            }
        }
    }

    // fn(const Entry&, float maxFraction) -> the new maxFraction, for entries whose box the segment
    // p1 + t (p2 - p1), 0 <= t <= maxFraction, crosses; nearer boxes first.
    template <typename Fn>
    void RayCast(const b2Vec2& p1, const b2Vec2& p2, float maxFraction, Fn&& fn) const {
        if (nodes.empty()) return;
        // Slab test; an axis without motion gets a huge (finite) inverse so that no NaN arises.
        const float ix = p2.x != p1.x ? 1.0f / (p2.x - p1.x) : 1.0e30f;
        const float iy = p2.y != p1.y ? 1.0f / (p2.y - p1.y) : 1.0e30f;
        auto slab = [&](const b2AABB& b, float limit, float& tEnter) {
            float x1 = (b.lowerBound.x - p1.x) * ix, x2 = (b.upperBound.x - p1.x) * ix;
            float y1 = (b.lowerBound.y - p1.y) * iy, y2 = (b.upperBound.y - p1.y) * iy;
            float t0 = std::max(std::max(std::min(x1, x2), std::min(y1, y2)), 0.0f);
            float t1 = std::min(std::min(std::max(x1, x2), std::max(y1, y2)), limit);
            tEnter = t0;
            return t0 <= t1;
        };
        struct Item {
            int node;
            float t;  // where the segment enters the node's box
        };
        Item stack[STACK];
        int top = 0;
        float t = 0.0f;
        if (!slab(nodes[0].box, maxFraction, t)) return;
        stack[top++] = {0, t};
        while (top > 0) {
            const Item item = stack[--top];
            if (item.t > maxFraction) continue;  // a closer hit was found meanwhile
            const Node& n = nodes[static_cast<std::size_t>(item.node)];
            if (n.count > 0) {
                for (int i = n.first; i < n.first + n.count; ++i) {
                    const Entry& e = entries[static_cast<std::size_t>(i)];
                    if (slab(e.box, maxFraction, t)) maxFraction = fn(e, maxFraction);
                }
                continue;
            }
            float tl = 0.0f, tr = 0.0f;
            bool hitLeft = slab(nodes[static_cast<std::size_t>(n.left)].box, maxFraction, tl);
            bool hitRight = slab(nodes[static_cast<std::size_t>(n.right)].box, maxFraction, tr);
            if (top + 2 > STACK) continue;
            // Push the farther child first so that the nearer one is searched first.
            if (hitLeft && hitRight) {
                if (tl <= tr) {
                    stack[top++] = {n.right, tr};
                    stack[top++] = {n.left, tl};
                } else {
                    stack[top++] = {n.left, tl};
                    stack[top++] = {n.right, tr};
                }
            } else if (hitLeft) {
                stack[top++] = {n.left, tl};
            } else if (hitRight) {
                stack[top++] = {n.right, tr};
            }
        }
    }

private:
    static constexpr int STACK = 128;
    static constexpr int LEAF_SIZE = 4;
    struct Node {
        b2AABB box;
        int first = 0;
        int count = 0;  // > 0: a leaf over entries [first, first + count)
        int left = -1;
        int right = -1;
    };
    int BuildRange(int first, int count);

    std::vector<Entry> entries;
    std::vector<Node> nodes;
};

}  // namespace Engine
