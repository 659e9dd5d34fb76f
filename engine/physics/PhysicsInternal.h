#pragma once
// Box2D side of the physics module: included by engine/physics sources only, never by game code.
// It holds the system's state (PhysicsSystem::Impl) and what the system keeps of every collider and
// rigid body, so that the public component headers carry none of it.

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/QueryIndex.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Ref.h"

namespace Engine {
namespace PhysicsDetail {

constexpr float UNITS_PER_METER = Physics2D::UNITS_PER_METER;
constexpr float METERS_PER_UNIT = 1.0f / UNITS_PER_METER;  // 1/32: exact in binary floating point
constexpr float DEG_TO_RAD = 0.017453292519943295f;
constexpr float RAD_TO_DEG = 57.29577951308232f;

inline bool Finite(float v) { return std::isfinite(v); }
inline bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

inline b2Vec2 ToB2(Vector2 v) { return {v.x * METERS_PER_UNIT, v.y * METERS_PER_UNIT}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x * UNITS_PER_METER, v.y * UNITS_PER_METER}; }

struct Body;  // opaque handles to Box2D objects (b2Body, b2Fixture)
struct Fixture;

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

// What the system keeps of a collider while it exists.
struct ColliderRecord {
    PhysicsSystem* system = nullptr;
    Rigidbody2D* attached = nullptr;
    Body* ownBody = nullptr;  // the static body of a collider without a rigid body
    std::vector<Fixture*> fixtures;
    Vector3 cachedPosition;  // own body: the transform pose it was placed at
    float cachedAngle = 0.0f;
    std::uint32_t physicsId = 0;
    int layer = 0;
    bool inSimulation = false;
};

// What the system keeps of a rigid body while it exists.
struct BodyRecord {
    PhysicsSystem* system = nullptr;
    Body* body = nullptr;
    Vector3 cachedPosition;  // the transform pose the body was last synced with
    float cachedAngle = 0.0f;
    float lastBodyX = 0.0f, lastBodyY = 0.0f, lastBodyAngle = 0.0f;  // metres, radians
    Vector2 moveTarget;
    float moveAngle = 0.0f;
    Vector2 savedVelocity;  // m/s, restored after a MovePosition step
    float savedDamping = 0.0f;
    float savedAngularVelocity = 0.0f;  // rad/s, restored after a MoveRotation step
    float savedAngularDamping = 0.0f;
    bool movePending = false;
    bool rotatePending = false;
    bool restoreVelocity = false;
    bool restoreAngular = false;
};

struct Access {
    static ColliderRecord& Of(const Collider2D& c) { return *c.record; }
    static BodyRecord& Of(const Rigidbody2D& rb) { return *rb.record; }
    static const std::vector<Fixture*>& Fixtures(const Collider2D& c) { return c.record->fixtures; }
};

inline ColliderRecord& Rec(const Collider2D& c) { return Access::Of(c); }
inline BodyRecord& Rec(const Rigidbody2D& rb) { return Access::Of(rb); }

}  // namespace PhysicsDetail

struct TriggerPair {
    std::uint64_t key = 0;  // (lower physics id << 32) | higher
    Collider2D* a = nullptr;  // lower physics id
    Collider2D* b = nullptr;
    bool operator<(const TriggerPair& o) const { return key < o.key; }
    bool operator==(const TriggerPair& o) const { return key == o.key; }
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
    // Colliders a body being switched off hands on, kept so that re-activation allocates nothing.
    std::vector<Collider2D*> orphanScratch;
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
