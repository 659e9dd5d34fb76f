#pragma once
// A spinning shuriken flying straight at 90 units/s. It acts on its first contact only: it hurts the
// player it touches and stops at anything solid (walls, doors, shields), vanishing at once while its
// trail fades for a second; enemies, ignore-raycast colliders and trigger volumes let it pass.
// Shurikens come from a pool of the scene and go back to it.

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TemplatePool.h"

class Enemy;

namespace Engine {
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace Engine

class EnemyShuriken : public Engine::Component, public Engine::IPooled {
    ROLLFIRE_COMPONENT(EnemyShuriken)
public:
    static constexpr float MOVE_SPEED = 90.0f;
    static constexpr float SPIN_TORQUE = 30.0f;
    static constexpr float TRAIL_FADE_SECONDS = 1.0f;
    static constexpr float DAMAGE_MULTIPLIER = 1.0f;

    // Instantiates the registry's pfEnemyShuriken unrotated at `spawnPosition`; none without it.
    static EnemyShuriken* Create(Enemy* enemySpawner, Engine::Vector3 spawnPosition, Engine::Vector3 moveDir);

    void Setup(Enemy* enemySpawner, Engine::Vector3 moveDir);
    void OnCreate() override;
    void OnTakenFromPool() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnTriggerEnter(Engine::Collider2D& other) override;

    Engine::Vector3 GetMoveDir() const { return moveDir; }
    bool HasStopped() const { return stopped; }

private:
    Engine::Ref<Enemy> enemySpawner;
    Engine::Vector3 moveDir;
    Engine::Rigidbody2D* shurikenRigidbody2D = nullptr;
    Engine::Transform* particleTransform = nullptr;
    Engine::SceneObject* sprite = nullptr;
    Engine::SpriteRenderer* trailRenderer = nullptr;
    float trailAlpha = 1.0f;
    bool stopped = false;
    float stoppedTime = 0.0f;
};
