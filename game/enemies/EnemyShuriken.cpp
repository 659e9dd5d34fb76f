/*
 * Flies a pooled shuriken from throw to first contact and then back to the pool. Create takes an
 * object and hands it the thrower and direction; OnFixedUpdate drives it until OnTriggerEnter sets
 * the stopped flag. From then on OnUpdate fades the trail and returns the object. Since objects
 * are reused, OnTakenFromPool must undo whatever the previous flight changed.
 */
#include "game/enemies/EnemyShuriken.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/core/Time.h"
#include "game/assets/GameAssets.h"
#include "game/effects/BorderMarkers.h"
#include "game/enemies/Enemy.h"
#include "game/kit/Sound_Manager.h"
#include "game/player/Player.h"

namespace {
// Enough for every archer of a busy arena throwing at once.
Engine::TemplatePool shurikenPool{48};
}  // namespace

EnemyShuriken* EnemyShuriken::Create(Enemy* enemySpawner, Engine::Vector3 spawnPosition, Engine::Vector3 moveDir) {
    const Engine::TemplateRef& prefab = GameAssets::i()->pfEnemyShuriken;
    if (prefab == nullptr) return nullptr;
    Engine::SceneObject* object = shurikenPool.Take(prefab, spawnPosition);
    EnemyShuriken* shuriken = object != nullptr ? object->GetComponent<EnemyShuriken>() : nullptr;
    // Needed on every throw, because a reused object still holds the spawner and direction of its
    // last flight.
    if (shuriken != nullptr) shuriken->Setup(enemySpawner, moveDir);
    if (shuriken != nullptr) BorderMarkers::Mark(spawnPosition, BorderMarkers::Kind::Shot);
    return shuriken;
}

void EnemyShuriken::Setup(Enemy* spawner, Engine::Vector3 dir) {
    enemySpawner = spawner;
    moveDir = dir;
}

void EnemyShuriken::OnCreate() {
    shurikenRigidbody2D = Owner().GetComponent<Engine::Rigidbody2D>();
    particleTransform = GetTransform().Find("ParticleSystem");
    if (Engine::Transform* s = GetTransform().Find("Sprite")) sprite = &s->Owner();
    if (particleTransform != nullptr) trailRenderer = particleTransform->Owner().GetComponent<Engine::SpriteRenderer>();
    // Remembers the template's own alpha, since the fade overwrites the colour and a reused
    // shuriken has to get it back.
    if (trailRenderer != nullptr) trailAlpha = trailRenderer->color.a;
}

void EnemyShuriken::OnTakenFromPool() {
    stopped = false;
    stoppedTime = 0.0f;
    if (sprite != nullptr) sprite->SetActive(true);
    if (trailRenderer != nullptr) trailRenderer->color.a = trailAlpha;
    if (shurikenRigidbody2D != nullptr) {
        // The old spin is cleared before the impulse, otherwise spin could add up from one use to
        // the next.
        shurikenRigidbody2D->SetAngularVelocity(0.0f);
        shurikenRigidbody2D->AddTorque(SPIN_TORQUE, Engine::ForceMode2D::Impulse);
    }
}

void EnemyShuriken::OnUpdate() {
    if (!stopped) return;
    stoppedTime += Engine::Time::DeltaTime();
    // A trail with alpha 0.8 stands at 0.6 after 0.25 s. The max keeps alpha from going negative
    // when a long frame overshoots the fade time.
    if (trailRenderer != nullptr) trailRenderer->color.a = trailAlpha * std::max(0.0f, 1.0f - stoppedTime / TRAIL_FADE_SECONDS);
    if (stoppedTime >= TRAIL_FADE_SECONDS) Engine::TemplatePool::Give(&Owner());
}

void EnemyShuriken::OnFixedUpdate() {
    if (stopped || shurikenRigidbody2D == nullptr) return;
    // Set anew each physics step, so the speed holds. The direction is not normalised here: a
    // vector of length 0.5 would fly at 45 units/s.
    shurikenRigidbody2D->SetVelocity({moveDir.x * MOVE_SPEED, moveDir.y * MOVE_SPEED});
}

void EnemyShuriken::OnTriggerEnter(Engine::Collider2D& other) {
    // Several contacts can begin in one step (the player and the wall behind it): the first decides.
    if (stopped) return;
    const GameAssets& assets = *GameAssets::i();
    const int layer = other.Layer();
    if (layer == assets.enemyLayer || layer == assets.ignoreRaycastLayer) return;
    // Searched up through the parents so a collider on a child of the player counts. This comes
    // before the trigger test, so a trigger collider of the player is still a hit.
    Player* player = other.Owner().GetComponentInParent<Player>();
    // Trigger volumes (arena starts, pickups, keys, the goal) are not in the way.
    if (player == nullptr && other.IsTrigger()) return;
    stopped = true;
    // The thrower is held by Ref and may be gone by now; the player is then hurt with no attacker.
    if (player != nullptr) player->Damage(enemySpawner ? &enemySpawner->Owner() : nullptr, DAMAGE_MULTIPLIER);
    Sound_Manager::PlaySound(player != nullptr ? Sound_Manager::Sound::Arrow_Hit : Sound_Manager::Sound::Arrow_Deflect,
                             GetTransform().Position());
    // The blade goes at once; the object stays (still, and deaf to contacts) while the trail fades,
    // then returns to the pool.
    if (sprite != nullptr) sprite->SetActive(false);
    // OnFixedUpdate no longer touches the body once stopped is set, so the last velocity has to be
    // cleared here.
    if (shurikenRigidbody2D != nullptr) {
        shurikenRigidbody2D->SetVelocity({0, 0});
        shurikenRigidbody2D->SetAngularVelocity(0.0f);
    }
}
