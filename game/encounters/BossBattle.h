#pragma once
// The boss battle: the turret's health drives four stages of scenery, enemy spawns (at most six
// alive) and health pickups; entering the arena closes its door and wakes the turret; the turret's
// death stops the periodic spawners, kills the spawned enemies and reveals the key.

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TemplatePool.h"
#include "game/encounters/CaptureOnTriggerEnter2D.h"
#include "game/encounters/DoorAnims.h"
#include "game/enemies/Enemy.h"

class BossBattle : public Engine::Component {
    ROLLFIRE_COMPONENT(BossBattle)
public:
    enum class Stage { _0 = 0, _1 = 1, _2 = 2, _3 = 3 };
    static constexpr int MAX_ALIVE_SPAWNS = 6;
    static constexpr float BOSS_KILL_DAMAGE = 1000.0f;
    static constexpr const char* SPAWN_ENEMY = "BossSpawnEnemy";
    static constexpr const char* SPAWN_ENEMY_2 = "BossSpawnEnemy_2";
    static constexpr const char* SPAWN_HEALTH_PICKUP = "BossSpawnHealthPickup";

    Engine::Ref<Enemy> enemyTurret;
    Engine::Ref<Engine::SceneObject> keyObject;
    Engine::Ref<DoorAnims> entryDoorAnims;
    Engine::Ref<CaptureOnTriggerEnter2D> startBattleTrigger;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void WriteReport(nlohmann::json& out) const override;

    Stage GetStage() const { return stage; }
    bool IsStarted() const { return started; }
    bool IsBossDead() const { return bossDead; }
    // A checkpoint's battle whose boss was dead: nothing starts again, the boss's key shows.
    void RestoreBossDead();
    const std::vector<Engine::Ref<Enemy>>& GetSpawnedEnemyList() const { return spawnedEnemyList; }
    const std::vector<Engine::Vector3>& GetSpawnPositionList() const { return spawnPositionList; }
    int AliveSpawnCount() const;

    // One enemy at a random spawn position, unless six spawned enemies are alive.
    void SpawnEnemy();
    void SpawnHealthPickup();

private:
    void StartBattle();
    void OnTurretDamaged();
    void OnTurretDead();
    void NextStage();
    // Runs `action` on this battle after `seconds`, if the battle is still there.
    void After(float seconds, void (BossBattle::*action)());
    void Every(float seconds, const char* name, void (BossBattle::*action)());
    Engine::Vector3 RandomSpawnPosition() const;

    // The health pickups of the last stages come every few seconds for as long as the fight lasts:
    // one the player took is given back and comes again (Player::PickUp gives it back).
    static Engine::TemplatePool healthPickups;

    Stage stage = Stage::_0;
    Engine::Ref<Engine::SceneObject> stage_1;
    Engine::Ref<Engine::SceneObject> stage_2;
    Engine::Ref<Engine::SceneObject> stage_3;
    std::vector<Engine::Vector3> spawnPositionList;
    std::vector<Engine::Ref<Enemy>> spawnedEnemyList;

    Engine::Ref<EnemyMain> turretMain;
    Engine::SubscriptionId damagedSubscription = 0;
    Engine::SubscriptionId deadSubscription = 0;
    Engine::SubscriptionId triggerSubscription = 0;
    bool started = false;
    bool bossDead = false;
};

inline Engine::TemplatePool BossBattle::healthPickups;
