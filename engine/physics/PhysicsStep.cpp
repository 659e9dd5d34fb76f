// The fixed step: transforms moved by code teleport their bodies, pending MovePosition and
// MoveRotation drive their bodies for one step, Box2D steps, poses go back to the transforms, then
// trigger contacts are found and dispatched. Kept in one file so that the per-body loops inline.

#include <cmath>

#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

using namespace PhysicsDetail;

bool LayerContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // Trigger contacts are found by the system itself after each step.
    if (a->IsSensor() || b->IsSensor()) return false;
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    if (ca == nullptr || cb == nullptr) return true;
    return LayersCollide(Rec(*ca).layer, Rec(*cb).layer);
}

namespace {

// A MovePosition farther than this in one step is a teleport (Box2D moves at most 2 m per step).
constexpr float MAX_SWEPT_MOVE = 60.0f * METERS_PER_UNIT;

// True when the transform's pose differs from the cached one (the cache then takes it) and is
// finite.
inline bool TakePose(const Transform& t, Vector3& cachedPosition, float& cachedAngle) {
    Vector3 p = t.Position();
    float a = t.Angle();
    if (p.x == cachedPosition.x && p.y == cachedPosition.y && a == cachedAngle) return false;
    cachedPosition = p;
    cachedAngle = a;
    return Finite(Vector2{p.x, p.y}) && Finite(a);
}

// MovePosition/MoveRotation drive the body through the coming step by velocity...
void StartPendingMoves(Rigidbody2D& rb, float dt) {
    BodyRecord& r = Rec(rb);
    b2Body* body = B2(r.body);
    if (r.movePending) {
        r.movePending = false;
        b2Vec2 target = ToB2(r.moveTarget);
        b2Vec2 d = target - body->GetPosition();
        if (!Finite(r.moveTarget)) {
            // ignored
        } else if (body->GetType() == b2_staticBody || d.LengthSquared() > MAX_SWEPT_MOVE * MAX_SWEPT_MOVE) {
            body->SetTransform(target, body->GetAngle());
        } else {
            const b2Vec2& v = body->GetLinearVelocity();
            r.savedVelocity = {v.x, v.y};
            r.savedDamping = body->GetLinearDamping();
            body->SetLinearDamping(0.0f);
            body->SetLinearVelocity((1.0f / dt) * d);
            r.restoreVelocity = true;
        }
    }
    if (r.rotatePending) {
        r.rotatePending = false;
        float target = r.moveAngle * DEG_TO_RAD;
        if (!Finite(target)) {
            // ignored
        } else if (body->GetType() == b2_staticBody || body->IsFixedRotation()) {
            body->SetTransform(body->GetPosition(), target);
        } else {
            float delta = target - body->GetAngle();
            r.savedAngularVelocity = body->GetAngularVelocity();
            r.savedAngularDamping = body->GetAngularDamping();
            body->SetAngularDamping(0.0f);
            body->SetAngularVelocity(delta / dt);
            r.restoreAngular = true;
        }
    }
}

// ...which it gets back after the step; then its pose goes back to the transform.
void FinishStep(Rigidbody2D& rb) {
    BodyRecord& r = Rec(rb);
    b2Body* body = B2(r.body);
    if (r.restoreVelocity) {
        body->SetLinearVelocity({r.savedVelocity.x, r.savedVelocity.y});
        body->SetLinearDamping(r.savedDamping);
        r.restoreVelocity = false;
    }
    if (r.restoreAngular) {
        body->SetAngularVelocity(r.savedAngularVelocity);
        body->SetAngularDamping(r.savedAngularDamping);
        r.restoreAngular = false;
    }
    if (body->GetType() == b2_staticBody) return;
    // The body's pose back to the transform.
    const b2Vec2& bp = body->GetPosition();
    float ba = body->GetAngle();
    if (bp.x == r.lastBodyX && bp.y == r.lastBodyY && ba == r.lastBodyAngle) return;
    Transform& t = rb.GetTransform();
    Vector3 before = t.Position();
    t.SetPosition({bp.x * UNITS_PER_METER, bp.y * UNITS_PER_METER, before.z});
    if (ba != r.lastBodyAngle) t.SetAngle(ba * RAD_TO_DEG);
    r.cachedPosition = t.Position();
    r.cachedAngle = t.Angle();
    r.lastBodyX = bp.x;
    r.lastBodyY = bp.y;
    r.lastBodyAngle = ba;
}

}  // namespace

void PhysicsSystem::Impl::SyncBodyFromTransform(Rigidbody2D& rb) {
    BodyRecord& r = Rec(rb);
    if (!TakePose(rb.GetTransform(), r.cachedPosition, r.cachedAngle)) return;
    b2Body* body = B2(r.body);
    body->SetTransform(ToB2({r.cachedPosition.x, r.cachedPosition.y}), r.cachedAngle * DEG_TO_RAD);
    if (body->GetType() == b2_staticBody) staticDirty = true;
    else movingDirty = true;
    r.lastBodyX = body->GetPosition().x;
    r.lastBodyY = body->GetPosition().y;
    r.lastBodyAngle = body->GetAngle();
}

void PhysicsSystem::Impl::SyncStaticFromTransform(Collider2D& c) {
    ColliderRecord& r = Rec(c);
    if (!TakePose(c.GetTransform(), r.cachedPosition, r.cachedAngle)) return;
    B2(r.ownBody)->SetTransform(ToB2({r.cachedPosition.x, r.cachedPosition.y}), r.cachedAngle * DEG_TO_RAD);
    staticDirty = true;
}

void PhysicsSystem::SyncTransforms() {
    Impl& s = *impl;
    for (Rigidbody2D* rb : s.bodies) s.SyncBodyFromTransform(*rb);
    for (Collider2D* c : s.colliders)
        if (Rec(*c).ownBody != nullptr) s.SyncStaticFromTransform(*c);
}

void PhysicsSystem::FixedStep(float dt) {
    if (!(dt > 0.0f)) return;
    Impl& s = *impl;
    SyncTransforms();
    for (Rigidbody2D* rb : s.bodies) StartPendingMoves(*rb, dt);
    s.world.Step(dt, s.settings.velocityIterations, s.settings.positionIterations);
    ++s.steps;
    for (Rigidbody2D* rb : s.bodies) FinishStep(*rb);
    s.movingDirty = true;
    s.FindTriggerPairs();
    s.DispatchTriggerEvents();
}

}  // namespace Engine
