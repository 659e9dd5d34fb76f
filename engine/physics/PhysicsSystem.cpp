#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {

// Live systems in creation order; the last one is current.
std::vector<PhysicsSystem*>& LiveSystems() {
    static std::vector<PhysicsSystem*> systems;
    return systems;
}

bool Finite(float v) { return std::isfinite(v); }
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Box2D welds polygon points closer than this (metres); our hull does the same before handing over.
constexpr float WELD_DISTANCE = 0.5f * b2_linearSlop;
constexpr float MIN_POLYGON_AREA = 1.0e-6f;  // m² (0.001 unit²)
// A MovePosition farther than this in one step is a teleport (Box2D moves at most 2 m per step).
constexpr float MAX_SWEPT_MOVE = 60.0f * METERS_PER_UNIT;
// Long rays are cast in pieces so that the hit point keeps its precision.
constexpr float RAY_SEGMENT = 8192.0f;  // world units

float Cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex hull (counter-clockwise, collinear and welded points dropped); fewer than 3 points or a
// too small area gives 0.
int ConvexHull(const b2Vec2* in, int count, b2Vec2* out, int capacity) {
    b2Vec2 pts[64];
    int n = 0;
    for (int i = 0; i < count && n < 64; ++i) {
        bool unique = true;
        for (int j = 0; j < n; ++j)
            if (b2DistanceSquared(in[i], pts[j]) < WELD_DISTANCE * WELD_DISTANCE) unique = false;
        if (unique) pts[n++] = in[i];
    }
    if (n < 3) return 0;
    std::sort(pts, pts + n, [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    b2Vec2 hull[128];
    int k = 0;
    for (int i = 0; i < n; ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
        hull[k++] = pts[i];
    }
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
        hull[k++] = pts[i];
    }
    int m = k - 1;  // the last point repeats the first
    if (m < 3 || m > capacity) return m < 3 ? 0 : -m;
    float area = 0.0f;
    for (int i = 0; i < m; ++i) area += hull[i].x * hull[(i + 1) % m].y - hull[(i + 1) % m].x * hull[i].y;
    if (0.5f * area < MIN_POLYGON_AREA) return 0;
    for (int i = 0; i < m; ++i) out[i] = hull[i];
    return m;
}

// Exact overlap of two fixtures' shapes (polygons without Box2D's contact skin).
bool ShapesOverlap(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb) {
    b2DistanceInput input;
    input.proxyA.Set(a, 0);
    input.proxyB.Set(b, 0);
    if (a->GetType() == b2Shape::e_polygon) input.proxyA.m_radius = 0.0f;
    if (b->GetType() == b2Shape::e_polygon) input.proxyB.m_radius = 0.0f;
    input.transformA = xa;
    input.transformB = xb;
    input.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance < 10.0f * b2_epsilon;
}

// Places a collider's local shapes on its body.
class FixtureBuilder final : public ShapeSink {
public:
    FixtureBuilder(Collider2D& collider, b2Body& body, Vector3 framePosition, float frameAngleDegrees)
        : collider(collider), transform(collider.GetTransform()), body(body), frame(framePosition) {
        float radians = -frameAngleDegrees * DEG_TO_RAD;
        cosA = std::cos(radians);
        sinA = std::sin(radians);
        Vector3 scale = transform.LossyScale();
        radiusScale = std::max(std::fabs(scale.x), std::fabs(scale.y));
    }

    void AddCircle(Vector2 center, float radius, float densityScale) override {
        float r = radius * radiusScale * METERS_PER_UNIT;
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
        if (m == 0) {
            skipped = true;
            return;
        }
        if (m < 0) {  // a convex outline of more than 8 points: fan of pieces from the first point
            b2Vec2 big[128];
            int total = -m;
            ConvexHull(mapped, n, big, 128);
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
        def.density = std::max(0.0f, collider.Density()) * UNITS_PER_METER * UNITS_PER_METER * densityScale;
        def.friction = std::max(0.0f, collider.Friction());
        def.restitution = std::max(0.0f, collider.Bounciness());
        def.isSensor = collider.IsTrigger();
        def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
        fixtures.push_back(Opaque(body.CreateFixture(&def)));
    }

public:
    std::vector<Fixture*> fixtures;

private:
    Collider2D& collider;
    Transform& transform;
    b2Body& body;
    Vector3 frame;
    float cosA = 1.0f, sinA = 0.0f;
    float radiusScale = 1.0f;
};

class TriggerQuery final : public b2QueryCallback {
public:
    TriggerQuery(PhysicsSystem::Impl& impl, Collider2D& trigger, b2Fixture& fixture)
        : impl(impl), trigger(trigger), fixture(fixture) {}
    bool ReportFixture(b2Fixture* other) override {
        Collider2D* c = ColliderOf(other);
        if (c == nullptr || c == &trigger || other->GetBody() == fixture.GetBody()) return true;
        if (fixture.GetBody()->GetType() == b2_staticBody && other->GetBody()->GetType() == b2_staticBody) return true;
        if (!LayersCollide(trigger.Layer(), c->Layer())) return true;
        if (!ShapesOverlap(fixture.GetShape(), fixture.GetBody()->GetTransform(), other->GetShape(),
                           other->GetBody()->GetTransform()))
            return true;
        TriggerPair pair;
        bool lower = trigger.PhysicsId() < c->PhysicsId();
        pair.a = lower ? &trigger : c;
        pair.b = lower ? c : &trigger;
        pair.key = (static_cast<std::uint64_t>(pair.a->PhysicsId()) << 32) | pair.b->PhysicsId();
        impl.currentPairs.push_back(pair);
        return true;
    }
    PhysicsSystem::Impl& impl;
    Collider2D& trigger;
    b2Fixture& fixture;
};

void DeliverToObject(SceneObject& object, Collider2D& other) {
    // Index loop: callbacks may add components.
    for (std::size_t k = 0; k < object.Components().size(); ++k) {
        if (object.IsDestroyRequested() || !object.ActiveInHierarchy()) return;
        Component* component = object.Components()[k].get();
        if (component->IsDestroyRequested()) continue;
        component->OnTriggerEnter(other);
    }
}

// To the collider's object and, when the collider sits on a child of its rigid body's object, to
// the body's object as well.
void Deliver(const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
    Collider2D* c = self.Get();
    Collider2D* o = other.Get();
    if (c == nullptr || o == nullptr) return;
    Ref<SceneObject> bodyObject;
    if (Rigidbody2D* rb = c->AttachedRigidbody(); rb != nullptr && &rb->Owner() != &c->Owner()) bodyObject = &rb->Owner();
    DeliverToObject(c->Owner(), *o);
    o = other.Get();
    if (bodyObject && o != nullptr) DeliverToObject(*bodyObject, *o);
}

}  // namespace

bool LayerContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // Trigger contacts are found by the system itself after each step.
    if (a->IsSensor() || b->IsSensor()) return false;
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    if (ca == nullptr || cb == nullptr) return true;
    return LayersCollide(ca->Layer(), cb->Layer());
}

// ---- QueryIndex ----------------------------------------------------------------------------------

void QueryIndex::Build() {
    nodes.clear();
    if (entries.empty()) return;
    nodes.reserve(2 * entries.size());
    BuildRange(0, static_cast<int>(entries.size()));
}

int QueryIndex::BuildRange(int first, int count) {
    int index = static_cast<int>(nodes.size());
    nodes.emplace_back();
    auto begin = entries.begin() + first;
    b2AABB box = begin->box;
    b2Vec2 cLow = box.GetCenter(), cHigh = cLow;
    for (int i = 1; i < count; ++i) {
        const b2AABB& b = entries[static_cast<std::size_t>(first + i)].box;
        box.Combine(b);
        b2Vec2 c = b.GetCenter();
        cLow = b2Min(cLow, c);
        cHigh = b2Max(cHigh, c);
    }
    if (count <= LEAF_SIZE) {
        Node& leaf = nodes[static_cast<std::size_t>(index)];
        leaf.box = box;
        leaf.first = first;
        leaf.count = count;
        return index;
    }
    bool alongX = cHigh.x - cLow.x >= cHigh.y - cLow.y;
    int half = count / 2;
    std::nth_element(begin, begin + half, begin + count, [alongX](const Entry& a, const Entry& b) {
        return alongX ? a.box.lowerBound.x + a.box.upperBound.x < b.box.lowerBound.x + b.box.upperBound.x
                      : a.box.lowerBound.y + a.box.upperBound.y < b.box.lowerBound.y + b.box.upperBound.y;
    });
    int left = BuildRange(first, half);
    int right = BuildRange(first + half, count - half);
    Node& node = nodes[static_cast<std::size_t>(index)];
    node.box = box;
    node.left = left;
    node.right = right;
    return index;
}

// ---- Impl ----------------------------------------------------------------------------------------

PhysicsSystem::Impl::Impl(const Settings& settings_) : world(b2Vec2(0.0f, 0.0f)), settings(settings_) {
    world.SetContactFilter(&filter);
    world.SetAllowSleeping(true);
    world.SetContinuousPhysics(true);
    // Room for the usual number of trigger contacts, so that steps do not grow them one by one.
    previousPairs.reserve(256);
    currentPairs.reserve(256);
    enterEvents.reserve(64);
    eventRefs.reserve(64);
}

void PhysicsSystem::Impl::AddBody(Rigidbody2D& rb) { bodies.push_back(&rb); }

void PhysicsSystem::Impl::RemoveBody(Rigidbody2D& rb) {
    bodies.erase(std::remove(bodies.begin(), bodies.end(), &rb), bodies.end());
}

void PhysicsSystem::Impl::AddCollider(Collider2D& c) {
    if (c.physicsId == 0) c.physicsId = nextColliderId++;
    colliders.push_back(&c);
    UpdateTriggerMembership(c);
}

void PhysicsSystem::Impl::RemoveCollider(Collider2D& c) {
    colliders.erase(std::remove(colliders.begin(), colliders.end(), &c), colliders.end());
    triggers.erase(std::remove(triggers.begin(), triggers.end(), &c), triggers.end());
    ForgetPairs(c);
}

void PhysicsSystem::Impl::UpdateTriggerMembership(Collider2D& c) {
    bool want = c.inSimulation && c.isTrigger;
    bool member = std::find(triggers.begin(), triggers.end(), &c) != triggers.end();
    if (want && !member) {
        // Kept in creation order, so the search order of trigger pairs does not depend on toggling.
        auto at = std::upper_bound(triggers.begin(), triggers.end(), &c, [](const Collider2D* x, const Collider2D* y) {
            return x->PhysicsId() < y->PhysicsId();
        });
        triggers.insert(at, &c);
    } else if (!want && member) {
        triggers.erase(std::remove(triggers.begin(), triggers.end(), &c), triggers.end());
    }
}

void PhysicsSystem::Impl::ForgetPairs(const Collider2D& c) {
    std::erase_if(previousPairs, [&c](const TriggerPair& p) { return p.a == &c || p.b == &c; });
}

void PhysicsSystem::Impl::RefreshQueryIndexes() {
    if (!staticDirty && !movingDirty) return;
    if (staticDirty) staticIndex.Clear();
    if (movingDirty) movingIndex.Clear();
    for (Collider2D* c : colliders) {
        for (Fixture* f : c->fixtures) {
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
    return (static_cast<std::uint32_t>(layerMask) >> (c.Layer() & 31)) & 1u;
}

Rigidbody2D* PhysicsSystem::Impl::FindAttachedRigidbody(const Collider2D& c) const {
    for (const Transform* t = &c.GetTransform(); t != nullptr; t = t->Parent()) {
        Rigidbody2D* rb = t->Owner().GetComponent<Rigidbody2D>();
        if (rb != nullptr && rb->body != nullptr) return rb;
    }
    return nullptr;
}

void PhysicsSystem::Impl::DestroyFixtures(Collider2D& c) {
    if (!c.fixtures.empty() || c.ownBody != nullptr) {
        if (c.ownBody != nullptr || (c.attached != nullptr && c.attached->bodyType == RigidbodyType2D::Static))
            staticDirty = true;
        else
            movingDirty = true;
    }
    if (c.ownBody != nullptr) {
        world.DestroyBody(B2(c.ownBody));
        c.ownBody = nullptr;
    } else if (c.attached != nullptr && c.attached->body != nullptr) {
        b2Body* body = B2(c.attached->body);
        for (Fixture* f : c.fixtures) body->DestroyFixture(B2(f));
        Rigidbody2D* rb = c.attached;
        c.attached = nullptr;
        ApplyMass(*rb);
    }
    c.fixtures.clear();
    c.attached = nullptr;
}

void PhysicsSystem::Impl::BuildFixtures(Collider2D& c) {
    if (world.IsLocked()) {
        Log::Error("Physics: a collider cannot change inside the physics step");
        return;
    }
    DestroyFixtures(c);
    if (!c.inSimulation) return;
    c.layer = c.Owner().Layer();
    Rigidbody2D* rb = FindAttachedRigidbody(c);
    b2Body* body = nullptr;
    Vector3 framePosition;
    float frameAngle = 0.0f;
    if (rb != nullptr) {
        body = B2(rb->body);
        framePosition = rb->GetTransform().Position();
        frameAngle = rb->GetTransform().Angle();
    } else {
        Transform& t = c.GetTransform();
        framePosition = t.Position();
        frameAngle = t.Angle();
        b2BodyDef def;
        def.type = b2_staticBody;
        if (Finite(Vector2{framePosition.x, framePosition.y}) && Finite(frameAngle)) {
            def.position = ToB2({framePosition.x, framePosition.y});
            def.angle = frameAngle * DEG_TO_RAD;
        }
        body = world.CreateBody(&def);
        c.ownBody = Opaque(body);
        c.cachedPosition = framePosition;
        c.cachedAngle = frameAngle;
    }
    FixtureBuilder builder(c, *body, framePosition, frameAngle);
    c.BuildShapes(builder);
    c.fixtures = std::move(builder.fixtures);
    if (builder.skipped)
        Log::Warning("Physics: " + c.Owner().Path() + ": " + c.TypeName() + " has a shape too small or flat to simulate");
    c.attached = rb;
    if (body->GetType() == b2_staticBody) staticDirty = true;
    else movingDirty = true;
    if (rb != nullptr) ApplyMass(*rb);
}

void PhysicsSystem::Impl::ApplyMass(Rigidbody2D& rb) {
    b2Body* body = B2(rb.body);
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
    float centralI = md.I - md.mass * arm;
    float scaledI = md.mass > 0.0f ? centralI * (mass / md.mass) : 0.0f;
    // Box2D asserts on a central inertia that rounds to zero or below: such (degenerate) bodies
    // do not rotate instead.
    wanted.I = scaledI > 1.0e-12f && scaledI > 1.0e-4f * mass * arm ? scaledI + mass * arm : 0.0f;
    body->SetMassData(&wanted);
}

void PhysicsSystem::Impl::RefilterAll() {
    for (Collider2D* c : colliders)
        for (Fixture* f : c->fixtures) B2(f)->Refilter();
}

void PhysicsSystem::Impl::SyncBodyFromTransform(Rigidbody2D& rb) {
    b2Body* body = B2(rb.body);
    const Transform& t = rb.GetTransform();
    Vector3 p = t.Position();
    float a = t.Angle();
    if (p.x == rb.cachedPosition.x && p.y == rb.cachedPosition.y && a == rb.cachedAngle) return;
    rb.cachedPosition = p;
    rb.cachedAngle = a;
    if (!Finite(Vector2{p.x, p.y}) || !Finite(a)) return;
    body->SetTransform(ToB2({p.x, p.y}), a * DEG_TO_RAD);
    if (body->GetType() == b2_staticBody) staticDirty = true;
    else movingDirty = true;
    rb.lastBodyX = body->GetPosition().x;
    rb.lastBodyY = body->GetPosition().y;
    rb.lastBodyAngle = body->GetAngle();
}

void PhysicsSystem::Impl::SyncStaticFromTransform(Collider2D& c) {
    const Transform& t = c.GetTransform();
    Vector3 p = t.Position();
    float a = t.Angle();
    if (p.x == c.cachedPosition.x && p.y == c.cachedPosition.y && a == c.cachedAngle) return;
    c.cachedPosition = p;
    c.cachedAngle = a;
    if (!Finite(Vector2{p.x, p.y}) || !Finite(a)) return;
    B2(c.ownBody)->SetTransform(ToB2({p.x, p.y}), a * DEG_TO_RAD);
    staticDirty = true;
}

void PhysicsSystem::Impl::WriteBack(Rigidbody2D& rb) {
    b2Body* body = B2(rb.body);
    const b2Vec2& bp = body->GetPosition();
    float ba = body->GetAngle();
    if (bp.x == rb.lastBodyX && bp.y == rb.lastBodyY && ba == rb.lastBodyAngle) return;
    Transform& t = rb.GetTransform();
    Vector3 before = t.Position();
    t.SetPosition({bp.x * UNITS_PER_METER, bp.y * UNITS_PER_METER, before.z});
    if (ba != rb.lastBodyAngle) t.SetAngle(ba * RAD_TO_DEG);
    rb.cachedPosition = t.Position();
    rb.cachedAngle = t.Angle();
    rb.lastBodyX = bp.x;
    rb.lastBodyY = bp.y;
    rb.lastBodyAngle = ba;
}

void PhysicsSystem::Impl::FindTriggerPairs() {
    currentPairs.clear();
    for (Collider2D* trigger : triggers) {
        for (Fixture* f : trigger->fixtures) {
            b2Fixture* fixture = B2(f);
            TriggerQuery query(*this, *trigger, *fixture);
            world.QueryAABB(&query, fixture->GetAABB(0));
        }
    }
    std::sort(currentPairs.begin(), currentPairs.end());
    currentPairs.erase(std::unique(currentPairs.begin(), currentPairs.end()), currentPairs.end());
    enterEvents.clear();
    std::set_difference(currentPairs.begin(), currentPairs.end(), previousPairs.begin(), previousPairs.end(),
                        std::back_inserter(enterEvents));
    std::swap(previousPairs, currentPairs);
}

void PhysicsSystem::Impl::DispatchTriggerEvents() {
    lastEnterCount = enterEvents.size();
    if (enterEvents.empty()) return;
    // Handles, not pointers: a callback may take colliders out of the simulation (or, at worst,
    // destroy them outright); such pairs are skipped.
    eventRefs.clear();
    for (const TriggerPair& e : enterEvents) eventRefs.push_back({e.a, e.b});
    dispatching = true;
    for (std::size_t i = 0; i < eventRefs.size(); ++i) {
        Collider2D* a = eventRefs[i].first.Get();
        Collider2D* b = eventRefs[i].second.Get();
        // A collider that left the simulation, or was destroyed, since the step takes part in no
        // new contact.
        if (a == nullptr || b == nullptr || !a->InSimulation() || !b->InSimulation()) continue;
        if (a->IsDestroyRequested() || b->IsDestroyRequested()) continue;
        Deliver(eventRefs[i].first, eventRefs[i].second);
        Deliver(eventRefs[i].second, eventRefs[i].first);
    }
    dispatching = false;
}

// ---- PhysicsSystem -------------------------------------------------------------------------------

PhysicsSystem::PhysicsSystem() : PhysicsSystem(Settings{}) {}

PhysicsSystem::PhysicsSystem(const Settings& settings) : impl(std::make_unique<Impl>(settings)) {
    LiveSystems().push_back(this);
    ResetSettings();
    if (settings.loadCollisionMatrix) Physics2D::LoadCollisionMatrix();
}

PhysicsSystem::~PhysicsSystem() {
    // Components that outlive the system let go of it; the Box2D world frees every body.
    for (Rigidbody2D* rb : impl->bodies) {
        rb->body = nullptr;
        rb->system = nullptr;
    }
    for (Collider2D* c : impl->colliders) {
        c->fixtures.clear();
        c->ownBody = nullptr;
        c->attached = nullptr;
        c->system = nullptr;
        c->inSimulation = false;
    }
    auto& live = LiveSystems();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

PhysicsSystem* PhysicsSystem::Current() {
    const auto& live = LiveSystems();
    return live.empty() ? nullptr : live.back();
}

void PhysicsSystem::SyncTransforms() {
    Impl& s = *impl;
    for (Rigidbody2D* rb : s.bodies) s.SyncBodyFromTransform(*rb);
    for (Collider2D* c : s.colliders)
        if (c->ownBody != nullptr) s.SyncStaticFromTransform(*c);
}

void PhysicsSystem::FixedStep(float dt) {
    if (!(dt > 0.0f)) return;
    Impl& s = *impl;
    SyncTransforms();
    for (Rigidbody2D* rb : s.bodies) {
        b2Body* body = B2(rb->body);
        if (rb->movePending) {
            rb->movePending = false;
            b2Vec2 target = ToB2(rb->moveTarget);
            b2Vec2 d = target - body->GetPosition();
            if (!Finite(rb->moveTarget)) {
                // ignored
            } else if (body->GetType() == b2_staticBody || d.LengthSquared() > MAX_SWEPT_MOVE * MAX_SWEPT_MOVE) {
                body->SetTransform(target, body->GetAngle());
            } else {
                const b2Vec2& v = body->GetLinearVelocity();
                rb->savedVelocity = {v.x, v.y};
                rb->savedDamping = body->GetLinearDamping();
                body->SetLinearDamping(0.0f);
                body->SetLinearVelocity((1.0f / dt) * d);
                rb->restoreVelocity = true;
            }
        }
        if (rb->rotatePending) {
            rb->rotatePending = false;
            float target = rb->moveAngle * DEG_TO_RAD;
            if (!Finite(target)) {
                // ignored
            } else if (body->GetType() == b2_staticBody || body->IsFixedRotation()) {
                body->SetTransform(body->GetPosition(), target);
            } else {
                float delta = target - body->GetAngle();
                rb->savedAngularVelocity = body->GetAngularVelocity();
                rb->savedAngularDamping = body->GetAngularDamping();
                body->SetAngularDamping(0.0f);
                body->SetAngularVelocity(delta / dt);
                rb->restoreAngular = true;
            }
        }
    }
    s.world.Step(dt, s.settings.velocityIterations, s.settings.positionIterations);
    ++s.steps;
    for (Rigidbody2D* rb : s.bodies) {
        b2Body* body = B2(rb->body);
        if (rb->restoreVelocity) {
            body->SetLinearVelocity({rb->savedVelocity.x, rb->savedVelocity.y});
            body->SetLinearDamping(rb->savedDamping);
            rb->restoreVelocity = false;
        }
        if (rb->restoreAngular) {
            body->SetAngularVelocity(rb->savedAngularVelocity);
            body->SetAngularDamping(rb->savedAngularDamping);
            rb->restoreAngular = false;
        }
        if (body->GetType() != b2_staticBody) s.WriteBack(*rb);
    }
    s.movingDirty = true;
    s.FindTriggerPairs();
    s.DispatchTriggerEvents();
}

RaycastHit2D PhysicsSystem::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) const {
    RaycastHit2D hit;
    if (!Finite(origin) || std::isnan(distance) || !Finite(direction)) return hit;
    Vector2 dir = direction.Normalized();
    bool pointTest = (dir.x == 0.0f && dir.y == 0.0f) || distance <= 0.0f;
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
        if (b2DistanceSquared(input.p1, input.p2) <= 0.0f) break;
        Collider2D* best = nullptr;
        float bestFraction = 2.0f;
        b2Vec2 bestNormal{0.0f, 0.0f};
        auto visit = [&](const QueryIndex::Entry& e, float maxFraction) {
            if (!s.Accepts(*e.collider, layerMask)) return maxFraction;
            input.maxFraction = maxFraction;
            b2RayCastOutput output;
            if (!e.fixture->RayCast(&output, input, 0)) return maxFraction;
            if (output.fraction < bestFraction ||
                (output.fraction == bestFraction && e.collider->PhysicsId() < best->PhysicsId())) {
                best = e.collider;
                bestFraction = output.fraction;
                bestNormal = output.normal;
            }
            return std::min(maxFraction, output.fraction);
        };
        s.staticIndex.RayCast(input.p1, input.p2, 1.0f, visit);
        s.movingIndex.RayCast(input.p1, input.p2, std::min(1.0f, bestFraction), visit);
        if (best != nullptr) {
            hit.collider = best;
            hit.point = FromB2(input.p1 + bestFraction * (input.p2 - input.p1));
            hit.normal = {bestNormal.x, bestNormal.y};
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
    auto visit = [&](const QueryIndex::Entry& e) {
        if (best != nullptr && e.collider->PhysicsId() >= best->PhysicsId()) return;
        if (!s.Accepts(*e.collider, layerMask)) return;
        if (e.fixture->TestPoint(p)) best = e.collider;
    };
    s.staticIndex.QueryPoint(p, visit);
    s.movingIndex.QueryPoint(p, visit);
    return best;
}

Collider2D* PhysicsSystem::OverlapCircle(Vector2 center, float radius, int layerMask) const {
    if (!Finite(center) || !(radius >= 0.0f) || !Finite(radius)) return nullptr;
    if (radius == 0.0f) return OverlapPoint(center, layerMask);
    Impl& s = *impl;
    s.RefreshQueryIndexes();
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius * METERS_PER_UNIT;
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    box.lowerBound = {circle.m_p.x - circle.m_radius, circle.m_p.y - circle.m_radius};
    box.upperBound = {circle.m_p.x + circle.m_radius, circle.m_p.y + circle.m_radius};
    Collider2D* best = nullptr;
    auto visit = [&](const QueryIndex::Entry& e) {
        if (best != nullptr && e.collider->PhysicsId() >= best->PhysicsId()) return;
        if (!s.Accepts(*e.collider, layerMask)) return;
        if (ShapesOverlap(&circle, identity, e.fixture->GetShape(), e.fixture->GetBody()->GetTransform())) best = e.collider;
    };
    s.staticIndex.QueryBox(box, visit);
    s.movingIndex.QueryBox(box, visit);
    return best;
}

void PhysicsSystem::CollectDebugShapes(std::vector<PhysicsDebugShape>& out) const {
    for (const Collider2D* c : impl->colliders) {
        for (Fixture* f : c->fixtures) {
            const b2Fixture* fixture = B2(f);
            const b2Body* body = fixture->GetBody();
            PhysicsDebugShape shape;
            shape.collider = c;
            shape.isTrigger = c->IsTrigger();
            shape.layer = c->Layer();
            shape.awake = body->IsAwake();
            shape.body = body->GetType() == b2_dynamicBody     ? PhysicsDebugShape::BodyKind::Dynamic
                         : body->GetType() == b2_kinematicBody ? PhysicsDebugShape::BodyKind::Kinematic
                                                               : PhysicsDebugShape::BodyKind::Static;
            if (fixture->GetType() == b2Shape::e_circle) {
                const auto* circle = static_cast<const b2CircleShape*>(fixture->GetShape());
                shape.kind = PhysicsDebugShape::Kind::Circle;
                shape.center = FromB2(body->GetWorldPoint(circle->m_p));
                shape.radius = circle->m_radius * UNITS_PER_METER;
            } else if (fixture->GetType() == b2Shape::e_polygon) {
                const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
                shape.kind = PhysicsDebugShape::Kind::Polygon;
                shape.vertexCount = polygon->m_count;
                for (int i = 0; i < polygon->m_count; ++i)
                    shape.vertices[i] = FromB2(body->GetWorldPoint(polygon->m_vertices[i]));
            } else {
                continue;
            }
            out.push_back(shape);
        }
    }
}

std::size_t PhysicsSystem::BodyCount() const { return impl->bodies.size(); }
std::size_t PhysicsSystem::ColliderCount() const { return impl->colliders.size(); }
long PhysicsSystem::StepCount() const { return impl->steps; }
std::size_t PhysicsSystem::LastTriggerEnterCount() const { return impl->lastEnterCount; }

}  // namespace Engine
