/*
 * Launches a pooled body and moves it until its time is up. Create takes an instance and resets
 * its state; OnUpdate then moves it, checks the path ahead, sprays blood and finally gives the
 * object back to the pool. Because instances are reused, whatever an earlier flight changed must
 * be overwritten in Create.
 */
#include "game/effects/FlyingBody.h"

#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "game/effects/Blood_Handler.h"

using Engine::Vector3;

namespace {
constexpr float GROW_SPEED = 7.0f;
constexpr float SPIN_SPEED = 1440.0f;
constexpr int BLOOD_PER_BURST = 5;
}  // namespace

void FlyingBody::Register() { Engine::ComponentRegistry::Register<FlyingBody>(); }

FlyingBody* FlyingBody::Create(const Engine::TemplateRef& bodyTemplate, Vector3 spawnPosition, Vector3 flyDirection) {
    if (bodyTemplate == nullptr) return nullptr;
    Engine::SceneObject* object = pool.Take(bodyTemplate, spawnPosition, 0.0f);
    if (object == nullptr) return nullptr;
    auto* body = object->GetComponent<FlyingBody>();
    if (body == nullptr) body = object->AddComponent<FlyingBody>();
    body->flyDirection = flyDirection;
    // A reused body still has the size of its last flight: growing by 7 per second for 1 s takes
    // it from 2 to about 9.
    object->GetTransform().SetLocalScale({2, 2, 2});
    body->timer = 0.0f;
    body->eulerZ = 0.0f;
    body->spawnBlood = true;
    body->spawnBloodTimer = 0.0f;
    body->spawnBloodTimerMax = 0.01f;
    return body;
}

void FlyingBody::OnUpdate() {
    float dt = Engine::Time::DeltaTime();
    Engine::Transform& t = GetTransform();
    t.SetPosition(t.Position() + flyDirection * SPEED * dt);
    t.SetLocalScale(t.LocalScale() + Vector3::One() * GROW_SPEED * dt);
    eulerZ += SPIN_SPEED * dt;
    t.SetLocalAngle(eulerZ);

    Vector3 position = t.Position();
    Engine::RaycastHit2D hit = Engine::Physics2D::Raycast(position.XY(), flyDirection.XY(), SPEED * dt);
    if (hit) {
        spawnBlood = false;
    } else if (spawnBlood) {
        spawnBloodTimer -= dt;
        // Catches up on long frames: from a timer of 0, a 0.016 s step gives -0.016, so two bursts
        // run and 0.004 s is left.
        while (spawnBloodTimer <= 0.0f) {
            Blood_Handler::SpawnBlood(BLOOD_PER_BURST, position, -flyDirection);
            spawnBloodTimer += spawnBloodTimerMax;
        }
    }

    timer += dt;
    if (timer >= LIFETIME) Engine::TemplatePool::Give(&Owner());
}
