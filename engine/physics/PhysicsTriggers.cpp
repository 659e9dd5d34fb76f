// Trigger contacts: which triggers exist, which pairs overlap after a step, and the OnTriggerEnter
// callbacks for the pairs that began touching.

#include <algorithm>
#include <iterator>

#include "engine/physics/PhysicsGeometry.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {

class TriggerQuery final : public b2QueryCallback {
public:
    TriggerQuery(PhysicsSystem::Impl& impl, Collider2D& trigger, b2Fixture& fixture)
        : impl(impl), trigger(trigger), fixture(fixture) {}
    bool ReportFixture(b2Fixture* other) override {
        Collider2D* c = ColliderOf(other);
        if (c == nullptr || c == &trigger || other->GetBody() == fixture.GetBody()) return true;
        if (fixture.GetBody()->GetType() == b2_staticBody && other->GetBody()->GetType() == b2_staticBody) return true;
        if (!LayersCollide(Rec(trigger).layer, Rec(*c).layer)) return true;
        if (!ShapesOverlap(fixture.GetShape(), fixture.GetBody()->GetTransform(), other->GetShape(),
                           other->GetBody()->GetTransform()))
            return true;
        TriggerPair pair;
        bool lower = Rec(trigger).physicsId < Rec(*c).physicsId;
        pair.a = lower ? &trigger : c;
        pair.b = lower ? c : &trigger;
        pair.key = (static_cast<std::uint64_t>(Rec(*pair.a).physicsId) << 32) | Rec(*pair.b).physicsId;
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
    if (Rigidbody2D* rb = Rec(*c).attached; rb != nullptr && &rb->Owner() != &c->Owner()) bodyObject = &rb->Owner();
    DeliverToObject(c->Owner(), *o);
    o = other.Get();
    if (bodyObject && o != nullptr) DeliverToObject(*bodyObject, *o);
}

}  // namespace

void PhysicsSystem::Impl::UpdateTriggerMembership(Collider2D& c) {
    bool want = Rec(c).inSimulation && c.isTrigger;
    bool member = std::find(triggers.begin(), triggers.end(), &c) != triggers.end();
    if (want && !member) {
        // Kept in creation order, so the search order of trigger pairs does not depend on toggling.
        auto at = std::upper_bound(triggers.begin(), triggers.end(), &c, [](const Collider2D* x, const Collider2D* y) {
            return Rec(*x).physicsId < Rec(*y).physicsId;
        });
        triggers.insert(at, &c);
    } else if (!want && member) {
        triggers.erase(std::remove(triggers.begin(), triggers.end(), &c), triggers.end());
    }
}

void PhysicsSystem::Impl::ForgetPairs(const Collider2D& c) {
    std::erase_if(previousPairs, [&c](const TriggerPair& p) { return p.a == &c || p.b == &c; });
}

void PhysicsSystem::Impl::FindTriggerPairs() {
    currentPairs.clear();
    for (Collider2D* trigger : triggers) {
        for (Fixture* f : Rec(*trigger).fixtures) {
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
        if (a == nullptr || b == nullptr || !Rec(*a).inSimulation || !Rec(*b).inSimulation) continue;
        if (a->IsDestroyRequested() || b->IsDestroyRequested()) continue;
        Deliver(eventRefs[i].first, eventRefs[i].second);
        Deliver(eventRefs[i].second, eventRefs[i].first);
    }
    dispatching = false;
}

}  // namespace Engine
