#pragma once
// Box2D side of the physics module: included by engine/physics sources only, never by game code.

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Ref.h"

namespace Engine {
namespace PhysicsDetail {

constexpr float UNITS_PER_METER = Physics2D::UNITS_PER_METER;
constexpr float METERS_PER_UNIT = 1.0f / UNITS_PER_METER;  // 1/32: exact in binary floating point
constexpr float DEG_TO_RAD = 0.017453292519943295f;
constexpr float RAD_TO_DEG = 57.29577951308232f;

inline b2Vec2 ToB2(Vector2 v) { return {v.x * METERS_PER_UNIT, v.y * METERS_PER_UNIT}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x * UNITS_PER_METER, v.y * UNITS_PER_METER}; }

inline b2Body* B2(Body* body) { return reinterpret_cast<b2Body*>(body); }
inline Body* Opaque(b2Body* body) { return reinterpret_cast<Body*>(body); }
inline b2Fixture* B2(Fixture* fixture) { return reinterpret_cast<b2Fixture*>(fixture); }
inline Fixture* Opaque(b2Fixture* fixture) { return reinterpret_cast<Fixture*>(fixture); }

inline Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// The symmetric layer collision matrix: row i has bit j set when layers i and j collide.
const std::uint32_t* CollisionRows();
inline bool LayersCollide(int a, int b) {
    return (CollisionRows()[a & 31] >> (b & 31)) & 1u;
}
void ResetSettings();

struct Access {
    static const std::vector<Fixture*>& Fixtures(const Collider2D& c) { return c.fixtures; }
};

}  // namespace PhysicsDetail

struct TriggerPair {
    std::uint64_t key = 0;  // (lower physics id << 32) | higher
    Collider2D* a = nullptr;  // lower physics id
    Collider2D* b = nullptr;
    bool operator<(const TriggerPair& o) const { return key < o.key; }
    bool operator==(const TriggerPair& o) const { return key == o.key; }
};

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

class LayerContactFilter final : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
};

struct PhysicsSystem::Impl {
    explicit Impl(const Settings& settings);

    // Bodies and colliders of the simulation, in the order they joined (deterministic).
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void UpdateTriggerMembership(Collider2D& c);

    // Shapes of a collider: (re)creates them on the collider's body, or destroys them.
    void BuildFixtures(Collider2D& c);
    void DestroyFixtures(Collider2D& c);
    Rigidbody2D* FindAttachedRigidbody(const Collider2D& c) const;
    void ApplyMass(Rigidbody2D& rb);
    void RefilterAll();

    void SyncBodyFromTransform(Rigidbody2D& rb);
    void SyncStaticFromTransform(Collider2D& c);
    void WriteBack(Rigidbody2D& rb);
    void FindTriggerPairs();
    void DispatchTriggerEvents();
    void ForgetPairs(const Collider2D& c);

    bool Accepts(const Collider2D& c, int layerMask) const;
    // Brings the query indexes up to date (static geometry and moving bodies separately).
    void RefreshQueryIndexes();
    void MarkAllMoved() { staticDirty = movingDirty = true; }

    b2World world;
    LayerContactFilter filter;
    Settings settings;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<Collider2D*> triggers;
    std::vector<TriggerPair> previousPairs;  // touching after the previous step, sorted
    std::vector<TriggerPair> currentPairs;
    std::vector<TriggerPair> enterEvents;
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> eventRefs;
    std::vector<Collider2D*> scratchColliders;
    std::uint32_t nextColliderId = 1;
    long steps = 0;
    std::size_t lastEnterCount = 0;
    bool dispatching = false;
    QueryIndex staticIndex;
    QueryIndex movingIndex;
    bool staticDirty = true;
    bool movingDirty = true;
};

}  // namespace Engine
