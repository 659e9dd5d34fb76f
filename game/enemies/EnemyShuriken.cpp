#include "game/enemies/EnemyShuriken.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/assets/GameAssets.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"

EnemyShuriken* EnemyShuriken::Create(Enemy* enemySpawner, Engine::Vector3 spawnPosition, Engine::Vector3 moveDir) {
    const Engine::TemplateRef& prefab = GameAssets::i()->pfEnemyShuriken;
    if (prefab == nullptr) return nullptr;
    Engine::SceneObject* object = prefab->Instantiate(spawnPosition, 0.0f, nullptr);
    EnemyShuriken* shuriken = object != nullptr ? object->GetComponent<EnemyShuriken>() : nullptr;
    if (shuriken != nullptr) shuriken->Setup(enemySpawner, moveDir);
    return shuriken;
}

void EnemyShuriken::Setup(Enemy* spawner, Engine::Vector3 dir) {
    enemySpawner = spawner;
    moveDir = dir;
}

void EnemyShuriken::OnCreate() {
    shurikenRigidbody2D = Owner().GetComponent<Engine::Rigidbody2D>();
    if (shurikenRigidbody2D != nullptr) shurikenRigidbody2D->AddTorque(SPIN_TORQUE, Engine::ForceMode2D::Impulse);
    particleTransform = GetTransform().Find("ParticleSystem");
}

void EnemyShuriken::OnFixedUpdate() {
    if (stopped || shurikenRigidbody2D == nullptr) return;
    shurikenRigidbody2D->SetVelocity({moveDir.x * MOVE_SPEED, moveDir.y * MOVE_SPEED});
}

void EnemyShuriken::OnTriggerEnter(Engine::Collider2D& other) {
    // Several contacts can begin in one step (the player and the wall behind it): the first decides.
    if (stopped) return;
    const GameAssets& assets = *GameAssets::i();
    const int layer = other.Layer();
    if (layer == assets.enemyLayer || layer == assets.ignoreRaycastLayer) return;
    Player* player = other.Owner().GetComponentInParent<Player>();
    // Trigger volumes (arena starts, pickups, keys, the goal) are not in the way.
    if (player == nullptr && other.IsTrigger()) return;
    stopped = true;
    if (player != nullptr) player->Damage(enemySpawner ? &enemySpawner->Owner() : nullptr, DAMAGE_MULTIPLIER);
    Engine::World* world = Engine::World::Current();
    if (world == nullptr) return;
    if (particleTransform != nullptr) {
        particleTransform->SetParent(nullptr, true);
        world->Destroy(&particleTransform->Owner(), TRAIL_FADE_SECONDS);
        particleTransform = nullptr;
    }
    if (shurikenRigidbody2D != nullptr) shurikenRigidbody2D->SetVelocity({0, 0});
    world->Destroy(&Owner());
}
