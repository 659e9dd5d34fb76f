/*
 * Runs a boss fight around a turret whose falling health drives the stages. The trigger calls
 * StartBattle, which turns on the turret's targeting, sends the first enemies and closes the entry
 * door. Each damage event may then move the fight one stage on, and NextStage switches the stage
 * objects and schedules spawns through After and Every. The turret's death stops the repeating
 * spawns, kills the spawned enemies still alive and shows the key object. bossDead guards both the
 * start and the death, so neither happens again after the boss is gone.
 */
#include "game/encounters/BossBattle.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/assets/GameAssets.h"
#include "game/effects/DamagePopup.h"
#include "game/encounters/EnemySpawn.h"
#include "game/enemies/EnemyMain.h"
#include "game/enemies/EnemyTargeting.h"
#include "game/kit/FunctionPeriodic.h"
#include "game/kit/FunctionTimer.h"
#include "game/player/Player.h"

using Quillfen::Utils::FunctionPeriodic;
using Quillfen::Utils::FunctionTimer;

namespace {

// Gives null when there is no such child, which leaves the handle it is assigned to empty.
Engine::SceneObject* Child(Engine::Transform& parent, const char* name) {
    Engine::Transform* t = parent.Find(name);
    return t != nullptr ? &t->Owner() : nullptr;
}

// Does nothing for an empty handle, so a missing stage child or key object needs no check by the
// callers.
void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void BossBattle::OnCreate() {
    stage_1 = Child(GetTransform(), "Stage_1");
    stage_2 = Child(GetTransform(), "Stage_2");
    stage_3 = Child(GetTransform(), "Stage_3");
    // Loops over pointers to the three fields, all hidden until NextStage shows them.
    for (auto* s : {&stage_1, &stage_2, &stage_3}) SetActive(*s, false);
    stage = Stage::_0;
    SetActive(keyObject, false);
    // Positions are copied once here; moving the children later does not move the spawn points.
    if (Engine::Transform* positions = GetTransform().Find("SpawnPositions"))
        for (Engine::Transform* child : positions->Children()) spawnPositionList.push_back(child->Position());
    // The fight still runs without positions, because both spawn methods return early on an empty
    // list.
    if (spawnPositionList.empty()) Engine::Log::Error("BossBattle: '" + Owner().Path() + "' has no SpawnPositions children; nothing spawns");
}

void BossBattle::OnStart() {
    if (enemyTurret) turretMain = enemyTurret->GetEnemyMain();
    if (turretMain) {
        HealthSystem& health = turretMain->GetHealthSystem();
        damagedSubscription = health.OnDamaged.Subscribe([this](const void*, const Engine::EventArgs&) { OnTurretDamaged(); });
        deadSubscription = health.OnDead.Subscribe([this](const void*, const Engine::EventArgs&) { OnTurretDead(); });
        // The turret's targeting stays off until StartBattle turns it on again.
        if (EnemyTargeting* targeting = turretMain->GetEnemyTargeting()) targeting->SetEnabled(false);
    }
    if (!startBattleTrigger)
        if (Engine::SceneObject* child = Child(GetTransform(), "StartTrigger")) startBattleTrigger = child->GetComponent<CaptureOnTriggerEnter2D>();
    if (startBattleTrigger)
        triggerSubscription = startBattleTrigger->OnPlayerTriggerEnter2D.Subscribe([this](const void*, const Engine::EventArgs&) {
            // Unsubscribing first keeps a second entry from starting the fight again.
            startBattleTrigger->OnPlayerTriggerEnter2D.Unsubscribe(triggerSubscription);
            triggerSubscription = 0;
            StartBattle();
        });
}

void BossBattle::OnDestroy() {
    // The subscriptions hold a plain this, so they are removed while the turret exists; if it is
    // gone, there is nothing left to unsubscribe from.
    if (turretMain) {
        turretMain->GetHealthSystem().OnDamaged.Unsubscribe(damagedSubscription);
        turretMain->GetHealthSystem().OnDead.Unsubscribe(deadSubscription);
    }
    if (triggerSubscription != 0 && startBattleTrigger) startBattleTrigger->OnPlayerTriggerEnter2D.Unsubscribe(triggerSubscription);
    triggerSubscription = 0;
}

// A turret killed before the battle starts leaves nothing to start.
void BossBattle::StartBattle() {
    // bossDead also stops the start of a restored fight when the trigger is still subscribed.
    if (!enemyTurret || enemyTurret->IsDead() || bossDead) return;
    started = true;
    DamagePopup::Ready(DamagePopup::FIGHT_POPUPS, GetTransform().Position());
    if (turretMain)
        if (EnemyTargeting* targeting = turretMain->GetEnemyTargeting()) targeting->SetEnabled(true);
    SpawnEnemy();
    SpawnEnemy();
    if (entryDoorAnims) {
        entryDoorAnims->SetColor(DoorAnims::ColorName::Red);
        entryDoorAnims->CloseDoor();
    }
}

void BossBattle::OnTurretDamaged() {
    if (bossDead || !turretMain || turretMain->GetHealthSystem().IsDead()) return;
    float h = turretMain->GetHealthSystem().GetHealthNormalized();
    // The health share below which the current stage ends; -1 can't be reached, so the last stage
    // has no successor.
    float threshold = stage == Stage::_0 ? 0.7f : stage == Stage::_1 ? 0.5f : stage == Stage::_2 ? 0.25f : -1.0f;
    // One stage per damage event: a hit from 0.8 down to 0.2 starts only stage 1, and the next hit
    // starts stage 2 because 0.2 is below 0.5. Health of exactly 0.7 does not count.
    if (h < threshold) NextStage();
}

// Each case sets the new stage before spawning, so the next damage event is measured against the
// next threshold. The spawns are attempts: SpawnEnemy drops those made while too many enemies are
// alive, without making up for them later.
void BossBattle::NextStage() {
    switch (stage) {
        case Stage::_0:
            stage = Stage::_1;
            SetActive(stage_1, true);
            After(1.0f, &BossBattle::SpawnEnemy);
            After(3.0f, &BossBattle::SpawnEnemy);
            SpawnEnemy();
            SpawnEnemy();
            SpawnHealthPickup();
            break;
        case Stage::_1:
            stage = Stage::_2;
            SetActive(stage_2, true);
            // The name is what OnTurretDead uses to stop this spawner.
            Every(4.0f, SPAWN_ENEMY, &BossBattle::SpawnEnemy);
            After(4.0f, &BossBattle::SpawnHealthPickup);
            for (float t : {0.1f, 0.5f, 5.0f, 8.0f}) After(t, &BossBattle::SpawnEnemy);
            Every(5.0f, SPAWN_HEALTH_PICKUP, &BossBattle::SpawnHealthPickup);
            SpawnEnemy();
            SpawnHealthPickup();
            break;
        case Stage::_2:
            stage = Stage::_3;
            // Stage_3 replaces Stage_2, while Stage_1 stays shown.
            SetActive(stage_2, false);
            SetActive(stage_3, true);
            // Has a name of its own and runs beside the 4 s spawner from stage 2, which is not
            // stopped here. Over 12 s the two make about five attempts, on top of the timed ones
            // below.
            Every(6.0f, SPAWN_ENEMY_2, &BossBattle::SpawnEnemy);
            for (float t : {0.1f, 0.5f, 1.0f, 1.5f, 5.0f, 8.5f, 10.0f, 11.0f, 12.0f}) After(t, &BossBattle::SpawnEnemy);
            SpawnHealthPickup();
            SpawnHealthPickup();
            break;
        case Stage::_3: break;
    }
}

// The health raises its death on every hit at 0: the boss dies once.
void BossBattle::OnTurretDead() {
    if (bossDead) return;
    // Set before anything else, so a death raised again during the steps below returns at once.
    bossDead = true;
    Engine::Log::Info("Boss dead!");
    // Repeating spawns are found by name, so a new name passed to Every has to be added to this
    // list.
    for (const char* name : {SPAWN_ENEMY, SPAWN_ENEMY_2, SPAWN_HEALTH_PICKUP}) FunctionPeriodic::StopAllFunc(name);
    // Entries that are destroyed or already dead are skipped; the others take the damage in the
    // player's name.
    for (const Engine::Ref<Enemy>& enemy : spawnedEnemyList)
        if (enemy && !enemy->IsDead()) enemy->Damage(Player::Instance(), BOSS_KILL_DAMAGE);
    SetActive(keyObject, true);
}

// Restores only the outcome: the turret is destroyed instead of killed, so the steps in
// OnTurretDead are not needed, and the key object is shown directly.
void BossBattle::RestoreBossDead() {
    bossDead = true;
    if (triggerSubscription != 0 && startBattleTrigger) startBattleTrigger->OnPlayerTriggerEnter2D.Unsubscribe(triggerSubscription);
    triggerSubscription = 0;
    if (enemyTurret) Engine::World::Current()->Destroy(&enemyTurret->Owner());
    SetActive(keyObject, true);
}

void BossBattle::After(float seconds, void (BossBattle::*action)()) {
    // The timer may outlast the battle, so it holds a handle that reads as none once the battle is
    // destroyed, and the action is then skipped.
    Engine::Ref<BossBattle> self = this;
    FunctionTimer::Create([self, action] {
        if (self) (self.Get()->*action)();
    }, seconds);
}

// Like After but repeating until its name is stopped; once the battle is destroyed, the calls do
// nothing.
void BossBattle::Every(float seconds, const char* name, void (BossBattle::*action)()) {
    Engine::Ref<BossBattle> self = this;
    FunctionPeriodic::Create([self, action] {
        if (self) (self.Get()->*action)();
    }, seconds, name);
}

// Destroyed entries count as dead.
int BossBattle::AliveSpawnCount() const {
    int alive = 0;
    for (const Engine::Ref<Enemy>& enemy : spawnedEnemyList) alive += enemy && !enemy->IsDead() ? 1 : 0;
    return alive;
}

// Needs a non-empty list, which both callers check first. The upper bound is excluded, so four
// positions give indexes 0 to 3.
Engine::Vector3 BossBattle::RandomSpawnPosition() const {
    int count = static_cast<int>(spawnPositionList.size());
    return spawnPositionList[static_cast<std::size_t>(Engine::Random::Shared().Range(0, count))];
}

void BossBattle::SpawnEnemy() {
    if (AliveSpawnCount() >= MAX_ALIVE_SPAWNS || spawnPositionList.empty()) return;
    Engine::Vector3 position = RandomSpawnPosition();
    int r = Engine::Random::Shared().Range(0, 100);
    // r runs from 0 to 99, so 0 to 14 gives a Minion (15 %), 15 to 64 a Charger (50 %) and 65 to
    // 99 an Archer (35 %).
    Enemy::EnemyType type = r <= 14 ? Enemy::EnemyType::Minion : r <= 64 ? Enemy::EnemyType::Charger : Enemy::EnemyType::Archer;
    Enemy* enemy = Enemy::Create(position, type);
    if (enemy == nullptr) return;
    // A template without a reveal appears at once.
    if (auto* spawn = enemy->Owner().GetComponent<EnemySpawn>()) spawn->Spawn();
    // Dead enemies stay in the list, which is why the limit uses AliveSpawnCount and not the
    // list's size.
    spawnedEnemyList.push_back(enemy);
}

// Unlike enemies, pickups are not limited by how many are already out.
void BossBattle::SpawnHealthPickup() {
    GameAssets* assets = GameAssets::i();
    if (assets == nullptr || !assets->pfPickupHealth || spawnPositionList.empty()) return;
    healthPickups.Take(assets->pfPickupHealth, RandomSpawnPosition(), 0.0f);
}

void BossBattle::WriteReport(nlohmann::json& out) const {
    out["stage"] = static_cast<int>(stage);
    out["started"] = started;
    out["bossDead"] = bossDead;
    // The two health values are left out once the turret is gone.
    if (turretMain) {
        out["bossHealth"] = turretMain->GetHealthSystem().GetHealth();
        out["bossHealthMax"] = turretMain->GetHealthSystem().GetHealthMax();
    }
    out["spawnedAlive"] = AliveSpawnCount();
    // Counts every enemy listed since the start, dead ones included, so it can exceed
    // spawnedAlive.
    out["spawned"] = spawnedEnemyList.size();
}
