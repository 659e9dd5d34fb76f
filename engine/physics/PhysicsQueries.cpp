// Ray casts and overlap tests against the exact shapes, through the query indexes (static
// geometry and moving bodies apart).

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsGeometry.h"
#include "engine/physics/PhysicsInternal.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {

// Long rays are cast in pieces so that the hit point keeps its precision.
constexpr float RAY_SEGMENT = 8192.0f;  // world units

}  // namespace

// One pass over the colliders refills only the indexes marked dirty, so a step that moves bodies
// leaves the static tree as it is. Transforms are not synced here: a pose changed by code is seen
// by queries only after SyncTransforms.
void PhysicsSystem::Impl::RefreshQueryIndexes() {
    if (!staticDirty && !movingDirty) return;
    if (staticDirty) staticIndex.Clear();
    if (movingDirty) movingIndex.Clear();
    for (Collider2D* c : colliders) {
        for (Fixture* f : Rec(*c).fixtures) {
            b2Fixture* fixture = B2(f);
            bool isStatic = fixture->GetBody()->GetType() == b2_staticBody;
            if (isStatic && staticDirty) staticIndex.Add(fixture, c);
            if (!isStatic && movingDirty) movingIndex.Add(fixture, c);
        }
    }
    if (staticDirty) staticIndex.Build();
    if (movingDirty) movingIndex.Build();
    staticDirty = movingDirty = false;
}

bool PhysicsSystem::Impl::Accepts(const Collider2D& c, int layerMask) const {
    if (c.IsTrigger() && !Physics2D::QueriesHitTriggers()) return false;
    // The cast makes the shift bring in zeros for negative masks. Layer 3 with mask 8 gives 8 >> 3
    // = 1 and passes; mask -1 passes every layer.
    return (static_cast<std::uint32_t>(layerMask) >> (Rec(c).layer & 31)) & 1u;
}

// Tests the origin first, then casts piece by piece from near to far. The first piece with a hit
// ends the search, since later pieces can only hit farther away. An infinite distance is accepted
// and clamped below.
RaycastHit2D PhysicsSystem::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) const {
    RaycastHit2D hit;
    if (!Finite(origin) || std::isnan(distance) || !Finite(direction)) return hit;
    Vector2 dir = direction.Normalized();
    bool pointTest = (dir.x == 0.0f && dir.y == 0.0f) || distance <= 0.0f;
    // Box2D's shape casts report no hit for a ray starting inside a shape, so that case is settled
    // here, with distance and fraction left at their defaults.
    if (Collider2D* inside = OverlapPoint(origin, layerMask)) {
        hit.collider = inside;
        hit.point = origin;
        hit.normal = pointTest ? Vector2{} : Vector2{-dir.x, -dir.y};
        return hit;
    }
    if (pointTest) return hit;
    Impl& s = *impl;
    s.RefreshQueryIndexes();
    float length = std::min(distance, Physics2D::MAX_RAY_DISTANCE);
    for (float travelled = 0.0f; travelled < length;) {
        float piece = std::min(RAY_SEGMENT, length - travelled);
        b2RayCastInput input;
        input.p1 = ToB2(origin + dir * travelled);
        input.p2 = ToB2(origin + dir * (travelled + piece));
        input.maxFraction = 1.0f;
        // Both ends can round to the same point, which leaves no direction to cast along.
        if (b2DistanceSquared(input.p1, input.p2) <= 0.0f) break;
        Collider2D* best = nullptr;
        // Lies above any real fraction (0 to 1), so the first hit always sets `best` before the
        // tie test reads it.
        float bestFraction = 2.0f;
        b2Vec2 bestNormal{0.0f, 0.0f};
        // Returns the fraction up to which the search still matters: unchanged on a miss,
        // shortened on a hit. Equal fractions go to the lower physics id, so the result does not
        // depend on the order in which the tree is visited.
        auto visit = [&](const QueryIndex::Entry& e, float maxFraction) {
            if (!s.Accepts(*e.collider, layerMask)) return maxFraction;
            input.maxFraction = maxFraction;
            b2RayCastOutput output;
            if (!e.fixture->RayCast(&output, input, 0)) return maxFraction;
            if (output.fraction < bestFraction ||
                (output.fraction == bestFraction && Rec(*e.collider).physicsId < Rec(*best).physicsId)) {
                best = e.collider;
                bestFraction = output.fraction;
                bestNormal = output.normal;
            }
            return std::min(maxFraction, output.fraction);
        };
        s.staticIndex.RayCast(input.p1, input.p2, 1.0f, visit);
        // Starts from the nearest static hit, so moving shapes behind it are not considered;
        // without one, the 2.0 is cut back to 1.
        s.movingIndex.RayCast(input.p1, input.p2, std::min(1.0f, bestFraction), visit);
        if (best != nullptr) {
            hit.collider = best;
            hit.point = FromB2(input.p1 + bestFraction * (input.p2 - input.p1));
            hit.normal = {bestNormal.x, bestNormal.y};
            // The fraction is relative to this piece, not the whole ray. For a length of 10240, a
            // hit halfway through the second piece (2048 long) gives 8192 + 1024 = 9216, and a
            // total fraction of 0.9.
            hit.distance = travelled + bestFraction * piece;
            hit.fraction = hit.distance / length;
            return hit;
        }
        travelled += piece;
    }
    return hit;
}

Collider2D* PhysicsSystem::OverlapPoint(Vector2 point, int layerMask) const {
    if (!Finite(point)) return nullptr;
    Impl& s = *impl;
    s.RefreshQueryIndexes();
    b2Vec2 p = ToB2(point);
    Collider2D* best = nullptr;
    // The id comparison comes first because it is cheaper than the exact test. Among several
    // matches the lowest id wins, whichever index holds it.
    auto visit = [&](const QueryIndex::Entry& e) {
        if (best != nullptr && Rec(*e.collider).physicsId >= Rec(*best).physicsId) return;
        if (!s.Accepts(*e.collider, layerMask)) return;
        if (e.fixture->TestPoint(p)) best = e.collider;
    };
    s.staticIndex.QueryPoint(p, visit);
    s.movingIndex.QueryPoint(p, visit);
    return best;
}

Collider2D* PhysicsSystem::OverlapCircle(Vector2 center, float radius, int layerMask) const {
    // The negated comparison also rejects NaN, which `radius < 0` would let through.
    if (!Finite(center) || !(radius >= 0.0f) || !Finite(radius)) return nullptr;
    if (radius == 0.0f) return OverlapPoint(center, layerMask);
    Impl& s = *impl;
    s.RefreshQueryIndexes();
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius * METERS_PER_UNIT;
    // The circle's centre is already in world space, so it needs no transform of its own.
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    box.lowerBound = {circle.m_p.x - circle.m_radius, circle.m_p.y - circle.m_radius};
    box.upperBound = {circle.m_p.x + circle.m_radius, circle.m_p.y + circle.m_radius};
    Collider2D* best = nullptr;
    auto visit = [&](const QueryIndex::Entry& e) {
        if (best != nullptr && Rec(*e.collider).physicsId >= Rec(*best).physicsId) return;
        if (!s.Accepts(*e.collider, layerMask)) return;
        // The box only preselects candidates: a shape near one of its corners can miss the circle,
        // so the exact distance decides.
        if (ShapesOverlap(&circle, identity, e.fixture->GetShape(), e.fixture->GetBody()->GetTransform())) best = e.collider;
    };
    s.staticIndex.QueryBox(box, visit);
    s.movingIndex.QueryBox(box, visit);
    return best;
}

}  // namespace Engine
