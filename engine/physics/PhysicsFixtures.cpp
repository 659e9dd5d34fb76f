// Shapes on bodies: a collider's shapes become Box2D fixtures on its rigid body (or on a static body
// of its own), and a body's mass follows its fixtures or the mass it was given.

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsGeometry.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {

// Places a collider's local shapes on its body, noting the fixtures in `fixtures` (the record's own
// list, so that a rebuild reuses its room).
class FixtureBuilder final : public ShapeSink {
public:
    // The frame is the pose of the body that receives the fixtures. Its angle is negated so that
    // Map can turn world offsets back into body space. A circle cannot become an ellipse, so its
    // radius takes the larger absolute axis scale: a scale of (2, -3) gives 3.
    FixtureBuilder(Collider2D& collider, b2Body& body, Vector3 framePosition, float frameAngleDegrees,
                   std::vector<Fixture*>& fixtures)
        : fixtures(fixtures), collider(collider), transform(collider.GetTransform()), body(body), frame(framePosition) {
        float radians = -frameAngleDegrees * DEG_TO_RAD;
        cosA = std::cos(radians);
        sinA = std::sin(radians);
        Vector3 scale = transform.LossyScale();
        radiusScale = std::max(std::fabs(scale.x), std::fabs(scale.y));
    }

    void AddCircle(Vector2 center, float radius, float densityScale) override {
        float r = radius * radiusScale * METERS_PER_UNIT;
        // The negated comparison also rejects NaN. Such circles are dropped without setting
        // `skipped`.
        if (!(r > 0.0f) || !Finite(r)) return;
        b2CircleShape shape;
        shape.m_p = Map(center);
        shape.m_radius = r;
        Create(shape, densityScale);
    }

    void AddConvexPolygon(const Vector2* points, int count, float densityScale) override {
        if (count < 3) return;
        b2Vec2 mapped[64];
        int n = std::min(count, 64);
        for (int i = 0; i < n; ++i) mapped[i] = Map(points[i]);
        b2Vec2 hull[b2_maxPolygonVertices];
        int m = ConvexHull(mapped, n, hull, b2_maxPolygonVertices);
        // No hull can be made from these points, for example because they are flat. The flag lets
        // BuildFixtures log one warning per collider instead of one per shape.
        if (m == 0) {
            skipped = true;
            return;
        }
        if (m < 0) {  // a convex outline of more than 8 points: fan of pieces from the first point
            b2Vec2 big[128];
            int total = -m;
            ConvexHull(mapped, n, big, 128);
            // Neighbouring pieces share the first point and one more vertex, hence the step of 6
            // with 8-vertex polygons. A hull of 10 points gives 0 to 7, then 0, 7, 8, 9. The loop
            // bound leaves at least two points besides the first, enough for a triangle.
            for (int start = 1; start < total - 1; start += b2_maxPolygonVertices - 2) {
                b2Vec2 piece[b2_maxPolygonVertices];
                int k = 0;
                piece[k++] = big[0];
                for (int i = start; i < total && k < b2_maxPolygonVertices; ++i) piece[k++] = big[i];
                b2Vec2 pieceHull[b2_maxPolygonVertices];
                int ph = ConvexHull(piece, k, pieceHull, b2_maxPolygonVertices);
                if (ph > 0) CreatePolygon(pieceHull, ph, densityScale);
            }
            return;
        }
        CreatePolygon(hull, m, densityScale);
    }

    bool skipped = false;

private:
    // Goes through world space, so the scale and the offset between collider and body end up in
    // the shape. With the body at (100, 50) turned by 90 degrees, the world point (100, 82) is 32
    // units up and maps to (1, 0) metres in body space.
    b2Vec2 Map(Vector2 local) const {
        Vector3 w = transform.TransformPoint({local.x, local.y, 0.0f});
        float dx = w.x - frame.x, dy = w.y - frame.y;
        return {(cosA * dx - sinA * dy) * METERS_PER_UNIT, (sinA * dx + cosA * dy) * METERS_PER_UNIT};
    }

    void CreatePolygon(const b2Vec2* hull, int count, float densityScale) {
        b2PolygonShape shape;
        shape.Set(hull, count);
        Create(shape, densityScale);
    }

    void Create(const b2Shape& shape, float densityScale) {
        b2FixtureDef def;
        def.shape = &shape;
        // Density is given per square unit and Box2D wants it per square metre, so 1 becomes 32 *
        // 32 = 1024.
        def.density = std::max(0.0f, collider.Density()) * UNITS_PER_METER * UNITS_PER_METER * densityScale;
        def.friction = std::max(0.0f, collider.Friction());
        def.restitution = std::max(0.0f, collider.Bounciness());
        def.isSensor = collider.IsTrigger();
        // Leads from a fixture back to its collider. The pointer is not owned, so the fixture must
        // be destroyed before the collider is.
        def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
        // CreateFixture copies the shape, so the callers may pass one from their stack.
        fixtures.push_back(Opaque(body.CreateFixture(&def)));
    }

public:
    std::vector<Fixture*>& fixtures;

private:
    Collider2D& collider;
    Transform& transform;
    b2Body& body;
    Vector3 frame;
    float cosA = 1.0f, sinA = 0.0f;
    float radiusScale = 1.0f;
};

}  // namespace

// The search starts at the collider's own object. A Rigidbody2D without a body in the world is
// passed over, so one further up can take the collider.
Rigidbody2D* PhysicsSystem::Impl::FindAttachedRigidbody(const Collider2D& c) const {
    for (const Transform* t = &c.GetTransform(); t != nullptr; t = t->Parent()) {
        Rigidbody2D* rb = t->Owner().GetComponent<Rigidbody2D>();
        if (rb != nullptr && Rec(*rb).body != nullptr) return rb;
    }
    return nullptr;
}

void PhysicsSystem::Impl::DestroyFixtures(Collider2D& c) {
    ColliderRecord& r = Rec(c);
    // The dirty flag is chosen first because the steps below clear the fields that tell static
    // from moving.
    if (!r.fixtures.empty() || r.ownBody != nullptr) {
        if (r.ownBody != nullptr || (r.attached != nullptr && r.attached->bodyType == RigidbodyType2D::Static))
            staticDirty = true;
        else
            movingDirty = true;
    }
    if (r.ownBody != nullptr) {
        // Destroying a body also destroys its fixtures, so they are not removed one by one.
        world.DestroyBody(B2(r.ownBody));
        r.ownBody = nullptr;
    } else if (r.attached != nullptr && Rec(*r.attached).body != nullptr) {
        b2Body* body = B2(Rec(*r.attached).body);
        // The rigid body may carry other colliders, so only this collider's fixtures go, and the
        // mass is then worked out again from what remains.
        for (Fixture* f : r.fixtures) body->DestroyFixture(B2(f));
        Rigidbody2D* rb = r.attached;
        r.attached = nullptr;
        ApplyMass(*rb);
    }
    r.fixtures.clear();
    r.attached = nullptr;
}

// Replaces whatever the collider has in the world. For a collider no longer in the simulation it
// stops after the removal, so the same call serves to take the shapes out.
void PhysicsSystem::Impl::BuildFixtures(Collider2D& c) {
    ColliderRecord& r = Rec(c);
    // Box2D does not allow bodies or fixtures to be created or destroyed during a step. Returning
    // before DestroyFixtures keeps the old shapes intact.
    if (world.IsLocked()) {
        Log::Error("Physics: a collider cannot change inside the physics step");
        return;
    }
    DestroyFixtures(c);
    if (!r.inSimulation) return;
    r.layer = c.Owner().Layer();
    Rigidbody2D* rb = FindAttachedRigidbody(c);
    b2Body* body = nullptr;
    Vector3 framePosition;
    float frameAngle = 0.0f;
    if (rb != nullptr) {
        body = B2(Rec(*rb).body);
        framePosition = rb->GetTransform().Position();
        frameAngle = rb->GetTransform().Angle();
    } else {
        Transform& t = c.GetTransform();
        framePosition = t.Position();
        frameAngle = t.Angle();
        b2BodyDef def;
        def.type = b2_staticBody;
        // A pose with NaN or infinity is not passed on; the body then stays at the definition's
        // default, the origin with angle 0.
        if (Finite(Vector2{framePosition.x, framePosition.y}) && Finite(frameAngle)) {
            def.position = ToB2({framePosition.x, framePosition.y});
            def.angle = frameAngle * DEG_TO_RAD;
        }
        body = world.CreateBody(&def);
        r.ownBody = Opaque(body);
        r.cachedPosition = framePosition;
        r.cachedAngle = frameAngle;
    }
    // The builder appends to the record's own list, which DestroyFixtures has just emptied.
    FixtureBuilder builder(c, *body, framePosition, frameAngle, r.fixtures);
    c.BuildShapes(builder);
    if (builder.skipped)
        Log::Warning("Physics: " + c.Owner().Path() + ": " + c.TypeName() + " has a shape too small or flat to simulate");
    r.attached = rb;
    if (body->GetType() == b2_staticBody) staticDirty = true;
    else movingDirty = true;
    // CreateFixture recomputes the body's mass from densities, so a mass set by hand has to be put
    // back after the last fixture.
    if (rb != nullptr) ApplyMass(*rb);
}

// Affects dynamic bodies only. The mass is first derived from the fixtures; without useAutoMass,
// the given mass then replaces it while the centre stays and the inertia is scaled in proportion.
void PhysicsSystem::Impl::ApplyMass(Rigidbody2D& rb) {
    b2Body* body = B2(Rec(rb).body);
    if (body == nullptr || body->GetType() != b2_dynamicBody) return;
    body->ResetMassData();
    if (rb.useAutoMass) return;
    b2MassData md;
    body->GetMassData(&md);
    float mass = std::max(rb.mass, 1.0e-6f);
    b2MassData wanted;
    wanted.mass = mass;
    wanted.center = md.center;
    float arm = b2Dot(md.center, md.center);
    // Box2D states inertia about the body's origin, so the centre's share is removed before
    // scaling and added back for the new mass. With mass 2, inertia 1.5 and the centre 0.5 m away,
    // the central part is 1.5 - 2 * 0.25 = 1. A given mass of 6 scales it to 3, and the result is
    // 3 + 6 * 0.25 = 4.5.
    float centralI = md.I - md.mass * arm;
    float scaledI = md.mass > 0.0f ? centralI * (mass / md.mass) : 0.0f;
    // Box2D asserts on a central inertia that rounds to zero or below: such (degenerate) bodies
    // do not rotate instead.
    wanted.I = scaledI > 1.0e-12f && scaledI > 1.0e-4f * mass * arm ? scaledI + mass * arm : 0.0f;
    body->SetMassData(&wanted);
}

// Makes Box2D check the filter again for the contacts of all registered colliders; shapes and
// masses stay as they are.
void PhysicsSystem::Impl::RefilterAll() {
    for (Collider2D* c : colliders)
        for (Fixture* f : Rec(*c).fixtures) B2(f)->Refilter();
}

}  // namespace Engine
