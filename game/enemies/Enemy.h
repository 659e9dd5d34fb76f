#pragma once
// The public face of an enemy: creation by kind, the scene's list of enemies and the closest one,
// the health bar, the effects and hits of the enemy's own gun shots, and damage from the player.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/SceneState.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/animation/rigs/IAimShootAnims.h"
#include "game/enemies/IEnemyBehaviour.h"
#include "game/enemies/IEnemyTargetable.h"
#include "game/kit/World_Bar.h"

class EnemyMain;
class Player;

class Enemy : public Engine::Component {
    ROLLFIRE_COMPONENT(Enemy)
public:
    enum class EnemyType { Minion = 0, Archer = 1, Charger = 2 };
    enum class State { Normal = 0 };
    using IEnemyTargetable = ::IEnemyTargetable;

    static constexpr float HEALTH_BAR_HEIGHT = 10.0f;

    // The live enemies of the scene in creation order; an enemy leaves it when it is destroyed.
    static Engine::SceneLocal<std::vector<Engine::Ref<Enemy>>> enemyList;

    // Instantiates the kind's template unrotated at `position` (any other value: the minion); none
    // when the registry has no such template.
    static Enemy* Create(Engine::Vector3 position, EnemyType enemyType);
    // The closest live enemy within `maxRange` (inclusive); the earlier created wins a tie.
    static Enemy* GetClosestEnemy(Engine::Vector3 position, float maxRange);

    void OnCreate() override;
    void OnDestroy() override;
    void WriteReport(nlohmann::json& out) const override;

    EnemyMain* GetEnemyMain() const { return enemyMain; }
    Engine::Vector3 GetPosition() const;
    // Dead, or leaving the game (destroyed or being destroyed).
    bool IsDead() const;
    // The player's hit; nothing happens to a dead or destroyed enemy.
    void Damage(Player* attacker, float damageMultiplier);
    // The kind's behaviour component (none on a bare enemy).
    IEnemyBehaviour* GetBehaviour() const;
    Quillfen::Utils::World_Bar* GetHealthBar() const { return healthBar.get(); }

private:
    void OnShoot(const AimShootEventArgs& e);
    void RefreshHealthBarSize();

    EnemyMain* enemyMain = nullptr;
    State state = State::Normal;
    std::unique_ptr<Quillfen::Utils::World_Bar> healthBar;
};
