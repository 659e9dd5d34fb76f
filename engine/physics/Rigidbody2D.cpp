/*
 * Ties the component's own fields to a Box2D body that is created in OnEnable and destroyed in
 * OnDisable or the destructor. The setters for type, velocity, mass, damping and the like keep the
 * value in a field and hand it to the body if there is one, so they work in either state.
 * OnDisable copies the body's velocities back into the fields, from which the next OnEnable
 * starts. MovePosition and MoveRotation only note a target in the record. Degrees and world units
 * are converted wherever a value crosses to or from Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {
// Dynamic leaves the switch by break, so a value outside the enum also ends up as a dynamic body.
b2BodyType BodyTypeToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}
}  // namespace

Rigidbody2D::Rigidbody2D() : record(std::make_unique<BodyRecord>()) {}

bool Rigidbody2D::HasPendingMove() const { return record->movePending; }
bool Rigidbody2D::InSimulation() const { return record->body != nullptr; }

Rigidbody2D::~Rigidbody2D() {
    if (record->system == nullptr || record->body == nullptr) return;
    // Torn down without hooks (the world is going away): let go of the colliders, then the body.
    PhysicsSystem::Impl& s = record->system->GetImpl();
    for (Collider2D* c : s.colliders)
        if (Rec(*c).attached == this) {
            // Only the list is emptied here: DestroyBody below frees the fixtures along with the
            // body, and the pointers would dangle after that.
            Rec(*c).fixtures.clear();
            Rec(*c).attached = nullptr;
        }
    s.world.DestroyBody(B2(record->body));
    record->body = nullptr;
    s.RemoveBody(*this);
    s.MarkAllMoved();
}

void Rigidbody2D::OnEnable() {
    PhysicsSystem* current = PhysicsSystem::Current();
    if (current == nullptr || record->body != nullptr) return;
    PhysicsSystem::Impl& s = current->GetImpl();
    // Box2D cannot create bodies while the world is locked, that is, during a step and its
    // callbacks.
    if (s.world.IsLocked()) return;
    record->system = current;
    const Transform& t = GetTransform();
    Vector3 p = t.Position();
    float a = t.Angle();
    b2BodyDef def;
    def.type = BodyTypeToB2(bodyType);
    // A pose with a NaN or infinite part is not passed on; the body then starts at Box2D's
    // defaults, the origin and angle 0.
    if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(a)) {
        def.position = PhysicsDetail::ToB2(Vector2{p.x, p.y});
        def.angle = a * DEG_TO_RAD;
    }
    if (Finite(velocity)) def.linearVelocity = PhysicsDetail::ToB2(velocity);
    if (std::isfinite(angularVelocity) && !freezeRotation) def.angularVelocity = angularVelocity * DEG_TO_RAD;
    // With 0 as the first argument a NaN becomes 0 as well, because 0 < NaN is false and std::max
    // then returns its first argument.
    def.linearDamping = std::max(0.0f, linearDamping);
    def.angularDamping = std::max(0.0f, angularDamping);
    def.fixedRotation = freezeRotation;
    def.bullet = collisionDetection == CollisionDetectionMode2D::Continuous;
    // The body ignores whatever gravity the world has.
    def.gravityScale = 0.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    b2Body* created = s.world.CreateBody(&def);
    record->body = Opaque(created);
    // The cached pose is the transform's, in world units and degrees; the last body pose below is
    // Box2D's own, in metres and radians, read back after creation.
    record->cachedPosition = p;
    record->cachedAngle = a;
    record->lastBodyX = created->GetPosition().x;
    record->lastBodyY = created->GetPosition().y;
    record->lastBodyAngle = created->GetAngle();
    record->movePending = record->rotatePending = record->restoreVelocity = record->restoreAngular = false;
    s.AddBody(*this);
    // Colliders on this object and below that now belong to this body move over to it.
    for (std::size_t i = 0; i < s.colliders.size(); ++i) {
        Collider2D* c = s.colliders[i];
        if (Rec(*c).attached == this || !c->GetTransform().IsChildOf(GetTransform())) continue;
        // A collider further down may belong to a different rigid body, so only those whose lookup
        // gives this body are rebuilt.
        if (s.FindAttachedRigidbody(*c) == this) s.BuildFixtures(*c);
    }
    // Runs once after the loop, because auto mass depends on the fixtures that were just built.
    s.ApplyMass(*this);
}

void Rigidbody2D::OnDisable() {
    if (record->system == nullptr || record->body == nullptr) return;
    PhysicsSystem::Impl& s = record->system->GetImpl();
    if (s.world.IsLocked()) return;
    b2Body* b = B2(record->body);
    // Saved while the body still exists; from here on the getters answer from these fields.
    velocity = FromB2(b->GetLinearVelocity());
    angularVelocity = b->GetAngularVelocity() * RAD_TO_DEG;
    // The colliders are collected first, while attached still tells which ones are this body's;
    // the list is needed again after the body is gone.
    std::vector<Collider2D*>& orphans = s.orphanScratch;
    orphans.clear();
    for (Collider2D* c : s.colliders)
        if (Rec(*c).attached == this) orphans.push_back(c);
    // Must come before DestroyBody, which would free these fixtures itself and leave the colliders
    // with stale pointers.
    for (Collider2D* c : orphans) s.DestroyFixtures(*c);
    s.world.DestroyBody(b);
    record->body = nullptr;
    s.RemoveBody(*this);
    s.MarkAllMoved();
    record->system = nullptr;
    // They stay in the simulation: as static colliders, or on a rigid body further up.
    for (Collider2D* c : orphans)
        if (c->InSimulation() && c->IsActiveAndEnabled()) s.BuildFixtures(*c);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D value) {
    bodyType = value;
    if (record->body == nullptr) return;
    B2(record->body)->SetType(BodyTypeToB2(value));
    // SetType makes Box2D recompute the mass from the fixtures' densities, so a mass set by hand
    // has to be applied again.
    record->system->GetImpl().ApplyMass(*this);
    record->system->GetImpl().MarkAllMoved();
}

Vector2 Rigidbody2D::Velocity() const {
    return record->body != nullptr ? FromB2(B2(record->body)->GetLinearVelocity()) : velocity;
}

void Rigidbody2D::SetVelocity(Vector2 value) {
    if (!Finite(value)) return;
    velocity = value;
    if (record->body != nullptr) B2(record->body)->SetLinearVelocity(PhysicsDetail::ToB2(value));
}

float Rigidbody2D::AngularVelocity() const {
    return record->body != nullptr ? B2(record->body)->GetAngularVelocity() * RAD_TO_DEG : angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float value) {
    // With rotation frozen the call is dropped entirely: the field keeps its old value too, and
    // nothing is applied when rotation is freed later.
    if (!std::isfinite(value) || freezeRotation) return;
    angularVelocity = value;
    if (record->body != nullptr) B2(record->body)->SetAngularVelocity(value * DEG_TO_RAD);
}

Vector2 Rigidbody2D::Position() const {
    if (record->body != nullptr) return FromB2(B2(record->body)->GetPosition());
    Vector3 p = GetTransform().Position();
    return {p.x, p.y};
}

float Rigidbody2D::Rotation() const {
    return record->body != nullptr ? B2(record->body)->GetAngle() * RAD_TO_DEG : GetTransform().Angle();
}

void Rigidbody2D::SetPosition(Vector2 value) {
    if (!Finite(value)) return;
    Transform& t = GetTransform();
    // The transform is written first and the body then follows from it; z is carried over because
    // the body has no such coordinate.
    t.SetPosition({value.x, value.y, t.Position().z});
    if (record->body != nullptr) record->system->GetImpl().SyncBodyFromTransform(*this);
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    GetTransform().SetAngle(degrees);
    if (record->body != nullptr) record->system->GetImpl().SyncBodyFromTransform(*this);
}

void Rigidbody2D::MovePosition(Vector2 position) {
    if (!Finite(position)) return;
    // Nothing moves yet. A second call before the step replaces the target, and the position and
    // the angle are pending independently of each other.
    record->moveTarget = position;
    record->movePending = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    record->moveAngle = degrees;
    record->rotatePending = true;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (record->body == nullptr || !Finite(force)) return;
    b2Vec2 f = PhysicsDetail::ToB2(force);  // kg·units → kg·m
    // An impulse changes the velocity at once, while a force accumulates until the next step. The
    // true wakes a sleeping body, which would otherwise ignore both. Box2D applies either one to
    // dynamic bodies only.
    if (mode == ForceMode2D::Impulse) B2(record->body)->ApplyLinearImpulseToCenter(f, true);
    else B2(record->body)->ApplyForceToCenter(f, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (record->body == nullptr || !std::isfinite(torque)) return;
    // The length scale enters twice, once for the force and once for its lever arm. If a unit were
    // 0.1 m, a torque of 200 would become 200 * 0.1 * 0.1 = 2.
    float t = torque * METERS_PER_UNIT * METERS_PER_UNIT;  // kg·units² → kg·m²
    if (mode == ForceMode2D::Impulse) B2(record->body)->ApplyAngularImpulse(t, true);
    else B2(record->body)->ApplyTorque(t, true);
}

float Rigidbody2D::Mass() const {
    if (record->body != nullptr) return B2(record->body)->GetMass();
    // Without a body there are no fixtures to weigh, so auto mass reads as 0 rather than as the
    // stored value.
    return useAutoMass ? 0.0f : mass;
}

void Rigidbody2D::SetMass(float value) {
    // Written as a negation so that NaN is refused along with zero and negative values; infinity
    // is caught by the second test.
    if (!(value > 0.0f) || !std::isfinite(value)) return;
    mass = value;
    useAutoMass = false;
    if (record->body != nullptr) record->system->GetImpl().ApplyMass(*this);
}

void Rigidbody2D::SetUseAutoMass(bool value) {
    // The stored mass is left alone, so switching auto mass off again brings back the last value
    // set.
    useAutoMass = value;
    if (record->body != nullptr) record->system->GetImpl().ApplyMass(*this);
}

float Rigidbody2D::Inertia() const {
    return record->body != nullptr ? B2(record->body)->GetInertia() * UNITS_PER_METER * UNITS_PER_METER : 0.0f;
}

void Rigidbody2D::SetLinearDamping(float value) {
    linearDamping = std::max(0.0f, value);
    if (record->body != nullptr) B2(record->body)->SetLinearDamping(linearDamping);
}

void Rigidbody2D::SetAngularDamping(float value) {
    angularDamping = std::max(0.0f, value);
    if (record->body != nullptr) B2(record->body)->SetAngularDamping(angularDamping);
}

void Rigidbody2D::SetFreezeRotation(bool value) {
    freezeRotation = value;
    if (record->body == nullptr) return;
    // Box2D also zeroes the angular velocity here and recomputes the mass from the densities,
    // hence the ApplyMass that follows.
    B2(record->body)->SetFixedRotation(value);
    record->system->GetImpl().ApplyMass(*this);
}

void Rigidbody2D::SetCollisionDetection(CollisionDetectionMode2D value) {
    collisionDetection = value;
    if (record->body != nullptr) B2(record->body)->SetBullet(value == CollisionDetectionMode2D::Continuous);
}

bool Rigidbody2D::IsAwake() const { return record->body != nullptr && B2(record->body)->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (record->body != nullptr) B2(record->body)->SetAwake(true);
}

}  // namespace Engine
