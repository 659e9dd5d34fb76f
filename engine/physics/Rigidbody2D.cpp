#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {
b2BodyType BodyTypeToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (system == nullptr || body == nullptr) return;
    // Torn down without hooks (the world is going away): let go of the colliders, then the body.
    PhysicsSystem::Impl& s = system->GetImpl();
    for (Collider2D* c : s.colliders)
        if (c->attached == this) {
            c->fixtures.clear();
            c->attached = nullptr;
        }
    s.world.DestroyBody(B2(body));
    body = nullptr;
    s.RemoveBody(*this);
    s.MarkAllMoved();
}

void Rigidbody2D::OnEnable() {
    PhysicsSystem* current = PhysicsSystem::Current();
    if (current == nullptr || body != nullptr) return;
    PhysicsSystem::Impl& s = current->GetImpl();
    if (s.world.IsLocked()) return;
    system = current;
    const Transform& t = GetTransform();
    Vector3 p = t.Position();
    float a = t.Angle();
    b2BodyDef def;
    def.type = BodyTypeToB2(bodyType);
    if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(a)) {
        def.position = PhysicsDetail::ToB2(Vector2{p.x, p.y});
        def.angle = a * DEG_TO_RAD;
    }
    if (Finite(velocity)) def.linearVelocity = PhysicsDetail::ToB2(velocity);
    if (std::isfinite(angularVelocity) && !freezeRotation) def.angularVelocity = angularVelocity * DEG_TO_RAD;
    def.linearDamping = std::max(0.0f, linearDamping);
    def.angularDamping = std::max(0.0f, angularDamping);
    def.fixedRotation = freezeRotation;
    def.bullet = collisionDetection == CollisionDetectionMode2D::Continuous;
    def.gravityScale = 0.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    b2Body* created = s.world.CreateBody(&def);
    body = Opaque(created);
    cachedPosition = p;
    cachedAngle = a;
    lastBodyX = created->GetPosition().x;
    lastBodyY = created->GetPosition().y;
    lastBodyAngle = created->GetAngle();
    movePending = rotatePending = restoreVelocity = restoreAngular = false;
    s.AddBody(*this);
    // Colliders on this object and below that now belong to this body move over to it.
    for (std::size_t i = 0; i < s.colliders.size(); ++i) {
        Collider2D* c = s.colliders[i];
        if (c->attached == this || !c->GetTransform().IsChildOf(GetTransform())) continue;
        if (s.FindAttachedRigidbody(*c) == this) s.BuildFixtures(*c);
    }
    s.ApplyMass(*this);
}

void Rigidbody2D::OnDisable() {
    if (system == nullptr || body == nullptr) return;
    PhysicsSystem::Impl& s = system->GetImpl();
    if (s.world.IsLocked()) return;
    b2Body* b = B2(body);
    velocity = FromB2(b->GetLinearVelocity());
    angularVelocity = b->GetAngularVelocity() * RAD_TO_DEG;
    std::vector<Collider2D*> orphans;
    for (Collider2D* c : s.colliders)
        if (c->attached == this) orphans.push_back(c);
    for (Collider2D* c : orphans) s.DestroyFixtures(*c);
    s.world.DestroyBody(b);
    body = nullptr;
    s.RemoveBody(*this);
    s.MarkAllMoved();
    system = nullptr;
    // They stay in the simulation: as static colliders, or on a rigid body further up.
    for (Collider2D* c : orphans)
        if (c->InSimulation() && c->IsActiveAndEnabled()) s.BuildFixtures(*c);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D value) {
    bodyType = value;
    if (body == nullptr) return;
    B2(body)->SetType(BodyTypeToB2(value));
    system->GetImpl().ApplyMass(*this);
    system->GetImpl().MarkAllMoved();
}

Vector2 Rigidbody2D::Velocity() const { return body != nullptr ? FromB2(B2(body)->GetLinearVelocity()) : velocity; }

void Rigidbody2D::SetVelocity(Vector2 value) {
    if (!Finite(value)) return;
    velocity = value;
    if (body != nullptr) B2(body)->SetLinearVelocity(PhysicsDetail::ToB2(value));
}

float Rigidbody2D::AngularVelocity() const {
    return body != nullptr ? B2(body)->GetAngularVelocity() * RAD_TO_DEG : angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float value) {
    if (!std::isfinite(value) || freezeRotation) return;
    angularVelocity = value;
    if (body != nullptr) B2(body)->SetAngularVelocity(value * DEG_TO_RAD);
}

Vector2 Rigidbody2D::Position() const {
    if (body != nullptr) return FromB2(B2(body)->GetPosition());
    Vector3 p = GetTransform().Position();
    return {p.x, p.y};
}

float Rigidbody2D::Rotation() const {
    return body != nullptr ? B2(body)->GetAngle() * RAD_TO_DEG : GetTransform().Angle();
}

void Rigidbody2D::SetPosition(Vector2 value) {
    if (!Finite(value)) return;
    Transform& t = GetTransform();
    t.SetPosition({value.x, value.y, t.Position().z});
    if (body != nullptr) system->GetImpl().SyncBodyFromTransform(*this);
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    GetTransform().SetAngle(degrees);
    if (body != nullptr) system->GetImpl().SyncBodyFromTransform(*this);
}

void Rigidbody2D::MovePosition(Vector2 position) {
    if (!Finite(position)) return;
    moveTarget = position;
    movePending = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    moveAngle = degrees;
    rotatePending = true;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (body == nullptr || !Finite(force)) return;
    b2Vec2 f = PhysicsDetail::ToB2(force);  // kg·units → kg·m
    if (mode == ForceMode2D::Impulse) B2(body)->ApplyLinearImpulseToCenter(f, true);
    else B2(body)->ApplyForceToCenter(f, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (body == nullptr || !std::isfinite(torque)) return;
    float t = torque * METERS_PER_UNIT * METERS_PER_UNIT;  // kg·units² → kg·m²
    if (mode == ForceMode2D::Impulse) B2(body)->ApplyAngularImpulse(t, true);
    else B2(body)->ApplyTorque(t, true);
}

float Rigidbody2D::Mass() const {
    if (body != nullptr) return B2(body)->GetMass();
    return useAutoMass ? 0.0f : mass;
}

void Rigidbody2D::SetMass(float value) {
    if (!(value > 0.0f) || !std::isfinite(value)) return;
    mass = value;
    useAutoMass = false;
    if (body != nullptr) system->GetImpl().ApplyMass(*this);
}

void Rigidbody2D::SetUseAutoMass(bool value) {
    useAutoMass = value;
    if (body != nullptr) system->GetImpl().ApplyMass(*this);
}

float Rigidbody2D::Inertia() const {
    return body != nullptr ? B2(body)->GetInertia() * UNITS_PER_METER * UNITS_PER_METER : 0.0f;
}

void Rigidbody2D::SetLinearDamping(float value) {
    linearDamping = std::max(0.0f, value);
    if (body != nullptr) B2(body)->SetLinearDamping(linearDamping);
}

void Rigidbody2D::SetAngularDamping(float value) {
    angularDamping = std::max(0.0f, value);
    if (body != nullptr) B2(body)->SetAngularDamping(angularDamping);
}

void Rigidbody2D::SetFreezeRotation(bool value) {
    freezeRotation = value;
    if (body == nullptr) return;
    B2(body)->SetFixedRotation(value);
    system->GetImpl().ApplyMass(*this);
}

void Rigidbody2D::SetCollisionDetection(CollisionDetectionMode2D value) {
    collisionDetection = value;
    if (body != nullptr) B2(body)->SetBullet(value == CollisionDetectionMode2D::Continuous);
}

bool Rigidbody2D::IsAwake() const { return body != nullptr && B2(body)->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (body != nullptr) B2(body)->SetAwake(true);
}

}  // namespace Engine
