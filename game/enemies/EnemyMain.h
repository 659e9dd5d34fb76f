#pragma once
// The hub of an enemy: its sibling components, its health, and the damage and destruction events
// through which the enemy's components react to hits and leave the game.

#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "game/kit/HealthSystem.h"

class Enemy;
class EnemyPathfindingMovement;
class EnemyTargeting;
class EnemyStats;
class ICharacterAnims;
class IAimShootAnims;
class IEnemyTargetable;
class Player;

namespace Engine {
class Rigidbody2D;
}

class EnemyMain : public Engine::Component {
    ROLLFIRE_COMPONENT(EnemyMain)
public:
    static constexpr int HEALTH_MAX = 100;

    struct OnDamagedEventArgs {
        Player* attacker = nullptr;  // may be none
        float damageMultiplier = 0.0f;
    };

    Engine::Event<> OnDestroySelf;
    Engine::Event<OnDamagedEventArgs> OnDamaged;

    // The hub of `object`, its siblings fetched (siblings call this from their own creation, which
    // may run before the hub's).
    static EnemyMain* Of(Engine::SceneObject& object);

    void OnCreate() override;

    Enemy* GetEnemy() const { return enemy; }
    EnemyPathfindingMovement* GetEnemyPathfindingMovement() const { return enemyPathfindingMovement; }
    EnemyTargeting* GetEnemyTargeting() const { return enemyTargeting; }
    EnemyStats* GetEnemyStats() const { return enemyStats; }
    Engine::Rigidbody2D* GetEnemyRigidbody2D() const { return enemyRigidbody2D; }
    ICharacterAnims* GetCharacterAnims() const { return characterAnims; }
    IAimShootAnims* GetAimShootAnims() const { return aimShootAnims; }
    HealthSystem& GetHealthSystem() { return healthSystem; }
    const HealthSystem& GetHealthSystem() const { return healthSystem; }

    Engine::Vector3 GetPosition() const;
    // The targeting's target in range this frame (none without targeting or target).
    IEnemyTargetable* GetActiveTarget() const;
    // Raises OnDamaged; ignored once the enemy is dead or leaving, so a second hit in the frame of a
    // kill gives no second death.
    void Damage(Player* attacker, float damageMultiplier);
    // Raises OnDestroySelf once; later calls do nothing.
    void DestroySelf();
    // DestroySelf was called or the object is being destroyed.
    bool IsLeaving() const;

private:
    void Assemble();

    bool assembled = false;
    bool destroyedSelf = false;
    Enemy* enemy = nullptr;
    EnemyPathfindingMovement* enemyPathfindingMovement = nullptr;
    EnemyTargeting* enemyTargeting = nullptr;
    EnemyStats* enemyStats = nullptr;
    Engine::Rigidbody2D* enemyRigidbody2D = nullptr;
    ICharacterAnims* characterAnims = nullptr;
    IAimShootAnims* aimShootAnims = nullptr;
    HealthSystem healthSystem{HEALTH_MAX};
};
