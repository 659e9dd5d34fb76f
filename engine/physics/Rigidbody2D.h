#pragma once
// A 2D rigid body: moves its scene object (and the colliders on it and its children) in the
// physics world. Zero gravity. Units: world units, seconds, degrees; mass in kg (see docs/physics.md).
//
// Transform sync, both ways: at each physics step a transform moved by code teleports the body;
// after the step the body's pose is written back to the transform (x, y and the angle; z is kept).
//
// MovePosition/MoveRotation apply at the next physics step: the body arrives there within that one
// step, driven by the velocity it needs (walls and bodies in the way still stop it; damping does not
// apply), and gets its own velocity back after the step. A move farther than 60 units in one step,
// and any move of a static body, is a plain teleport.

#include <memory>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

class PhysicsSystem;
class Collider2D;
void RegisterPhysicsComponents();

namespace PhysicsDetail {
struct BodyRecord;  // what the physics system keeps of a rigid body (its Box2D body, pending moves, ...)
struct Access;
}  // namespace PhysicsDetail

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
// Continuous: also swept against other moving bodies (fast projectiles); walls always are.
enum class CollisionDetectionMode2D { Discrete, Continuous };

class Rigidbody2D final : public Component {
    ROLLFIRE_COMPONENT(Rigidbody2D)
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return bodyType; }
    void SetBodyType(RigidbodyType2D value);

    // Units per second.
    Vector2 Velocity() const;
    void SetVelocity(Vector2 value);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float value);

    // The body's pose (the transform's, while not in the simulation).
    Vector2 Position() const;
    float Rotation() const;
    // Teleports now (body and transform).
    void SetPosition(Vector2 value);
    void SetRotation(float degrees);
    // Applied at the next physics step (see above).
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);
    bool HasPendingMove() const;

    // Force in kg·units/s² (Force) or impulse in kg·units/s (Impulse), at the centre of mass.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // Torque in kg·units²/s² (Force) or angular impulse in kg·units²/s (Impulse).
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Shorthands for the impulse forms.
    void AddImpulse(Vector2 impulse) { AddForce(impulse, ForceMode2D::Impulse); }
    void AddAngularImpulse(float impulse) { AddTorque(impulse, ForceMode2D::Impulse); }

    // With auto mass (default) the mass comes from the colliders' densities and areas; otherwise it
    // is `mass`, spread like the colliders' (inertia scaled to match).
    float Mass() const;
    void SetMass(float value);
    bool UseAutoMass() const { return useAutoMass; }
    void SetUseAutoMass(bool value);
    // Rotational inertia about the centre of mass, kg·units².
    float Inertia() const;

    float LinearDamping() const { return linearDamping; }
    void SetLinearDamping(float value);
    float AngularDamping() const { return angularDamping; }
    void SetAngularDamping(float value);
    bool FreezeRotation() const { return freezeRotation; }
    void SetFreezeRotation(bool value);
    CollisionDetectionMode2D CollisionDetection() const { return collisionDetection; }
    void SetCollisionDetection(CollisionDetectionMode2D value);

    bool IsAwake() const;
    void WakeUp();
    // True while the body exists in the physics world (enabled, object active, a PhysicsSystem).
    bool InSimulation() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    friend struct PhysicsDetail::Access;
    friend void RegisterPhysicsComponents();

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1.0f;
    bool useAutoMass = true;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    bool freezeRotation = false;
    CollisionDetectionMode2D collisionDetection = CollisionDetectionMode2D::Discrete;
    Vector2 velocity;              // while not in the simulation; read from the body otherwise
    float angularVelocity = 0.0f;  // degrees per second

    std::unique_ptr<PhysicsDetail::BodyRecord> record;
};

}  // namespace Engine
