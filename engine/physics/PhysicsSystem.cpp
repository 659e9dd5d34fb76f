#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/physics/PhysicsInternal.h"

// The system's lifetime and membership. Its other concerns live beside it: PhysicsFixtures.cpp
// (shapes on bodies), PhysicsStep.cpp (the fixed step and transform sync), PhysicsTriggers.cpp
// (trigger pairs and callbacks), PhysicsQueries.cpp (rays and overlaps), QueryIndex.cpp (the query
// trees) and PhysicsDebugShapes.cpp.

namespace Engine {

using namespace PhysicsDetail;

namespace {

// Live systems in creation order; the last one is current.
std::vector<PhysicsSystem*>& LiveSystems() {
    static std::vector<PhysicsSystem*> systems;
    return systems;
}

}  // namespace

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
    ColliderRecord& r = Rec(c);
    if (r.physicsId == 0) r.physicsId = nextColliderId++;
    colliders.push_back(&c);
    UpdateTriggerMembership(c);
}

void PhysicsSystem::Impl::RemoveCollider(Collider2D& c) {
    colliders.erase(std::remove(colliders.begin(), colliders.end(), &c), colliders.end());
    triggers.erase(std::remove(triggers.begin(), triggers.end(), &c), triggers.end());
    ForgetPairs(c);
}

PhysicsSystem::PhysicsSystem() : PhysicsSystem(Settings{}) {}

PhysicsSystem::PhysicsSystem(const Settings& settings) : impl(std::make_unique<Impl>(settings)) {
    LiveSystems().push_back(this);
    ResetSettings();
    if (settings.loadCollisionMatrix) Physics2D::LoadCollisionMatrix();
}

PhysicsSystem::~PhysicsSystem() {
    // Components that outlive the system let go of it; the Box2D world frees every body.
    for (Rigidbody2D* rb : impl->bodies) {
        BodyRecord& r = Rec(*rb);
        r.body = nullptr;
        r.system = nullptr;
    }
    for (Collider2D* c : impl->colliders) {
        ColliderRecord& r = Rec(*c);
        r.fixtures.clear();
        r.ownBody = nullptr;
        r.attached = nullptr;
        r.system = nullptr;
        r.inSimulation = false;
    }
    auto& live = LiveSystems();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

PhysicsSystem* PhysicsSystem::Current() {
    const auto& live = LiveSystems();
    return live.empty() ? nullptr : live.back();
}

std::size_t PhysicsSystem::BodyCount() const { return impl->bodies.size(); }
std::size_t PhysicsSystem::ColliderCount() const { return impl->colliders.size(); }
long PhysicsSystem::StepCount() const { return impl->steps; }
std::size_t PhysicsSystem::LastTriggerEnterCount() const { return impl->lastEnterCount; }

}  // namespace Engine
