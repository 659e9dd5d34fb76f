#pragma once
// The 2D physics world (Box2D, zero gravity) as an engine system of the frame loop.
//
// Each fixed step (Runtime: after every component's OnFixedUpdate):
//   1. transforms moved by code teleport their bodies; pending MovePosition/MoveRotation are applied;
//   2. Box2D steps (8 velocity, 3 position iterations);
//   3. body poses are written back to their transforms;
//   4. trigger contacts are found (a trigger collider overlapping any collider whose layer collides
//      with its own, where at least one of the two is attached to a non-static rigid body), and for
//      every pair that was not touching after the previous step OnTriggerEnter(other) is called on
//      every component of both objects (and of the rigid body's object, for a collider on a child
//      of it).
// Trigger callbacks run after the step, pair by pair in the order of the colliders' creation numbers
// (lower collider's object first), so the world may be changed from them. A component or object that
// is destroyed or deactivated by an earlier callback gets no further callback; a pair one of whose
// colliders left the simulation meanwhile is skipped. Callbacks reach disabled components too (the game's
// pickups and triggers rely on it); inactive objects have no colliders and get none.
//
// Game code does not use this class directly: components find it through Current(), queries go
// through Physics2D.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsDebug.h"
#include "engine/scene/Runtime.h"

namespace Engine {

class Collider2D;
class Rigidbody2D;

class PhysicsSystem final : public EngineSystem {
public:
    struct Settings {
        int velocityIterations = 8;
        int positionIterations = 3;
        // Read the layer collision matrix from config/layers.json (when the file exists).
        bool loadCollisionMatrix = true;
    };

    PhysicsSystem();
    explicit PhysicsSystem(const Settings& settings);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The most recently created live system (the current runtime's), or null.
    static PhysicsSystem* Current();

    void FixedStep(float dt) override;
    // Teleports every body and static collider whose transform was moved by code.
    void SyncTransforms();

    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) const;
    Collider2D* OverlapPoint(Vector2 point, int layerMask) const;
    Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask) const;

    // Appends one entry per shape (world units).
    void CollectDebugShapes(std::vector<PhysicsDebugShape>& out) const;

    std::size_t BodyCount() const;      // rigid bodies in the simulation
    std::size_t ColliderCount() const;  // colliders in the simulation
    long StepCount() const;
    // Trigger-enter pairs dispatched by the last step.
    std::size_t LastTriggerEnterCount() const;

    // Internal (engine/physics only).
    struct Impl;
    Impl& GetImpl() { return *impl; }

private:
    std::unique_ptr<Impl> impl;
};

// Registers Rigidbody2D and the colliders with the component registry for scene data:
//   Rigidbody2D: bodyType ("Dynamic" | "Kinematic" | "Static"), mass, useAutoMass, linearDamping
//     (alias drag), angularDamping (alias angularDrag), freezeRotation, collisionDetection
//     ("Discrete" | "Continuous"), velocity [x, y], angularVelocity (degrees/s)
//   every collider: offset [x, y], isTrigger, density, friction, bounciness
//   BoxCollider2D: size [w, h]; CircleCollider2D: radius; CapsuleCollider2D: size [w, h], direction
//     ("Vertical" | "Horizontal"); PolygonCollider2D: points [[x, y], ...];
//     WallGeometryCollider2D: rects [[x, y, width, height], ...] (lower-left corner and size)
// Call it once at start-up, before scenes are loaded (safe to call again).
void RegisterPhysicsComponents();

}  // namespace Engine
