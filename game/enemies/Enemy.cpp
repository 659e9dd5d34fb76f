/*
 * Spawns enemies from their templates, keeps the scene's list of them, and turns events from an
 * enemy's parts into what the player sees, hears and suffers. OnCreate lists the enemy, builds its
 * bar and subscribes to the rig's shots, the destroy request and the health changes; OnDestroy
 * takes it off the list again. Decisions stay with the behaviour component, which is reached here
 * only through IEnemyBehaviour. An enemy without an EnemyMain is still listed, but counts as dead
 * and so is passed over by the closest-enemy search.
 */
#include "game/enemies/Enemy.h"

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/assets/GameAssets.h"
#include "game/effects/BorderMarkers.h"
#include "game/effects/ShellParticleSystemHandler.h"
#include "game/effects/Shoot_Flash.h"
#include "game/effects/WeaponTracer.h"
#include "game/enemies/EnemyMain.h"
#include "game/enemies/EnemyStats.h"
#include "game/enemies/EnemyTargeting.h"
#include "game/kit/Sound_Manager.h"
#include "game/kit/UtilsClass.h"
#include "game/player/Player.h"

using Engine::Vector3;
using Quillfen::Utils::UtilsClass;

namespace {
constexpr float SHAKE_INTENSITY = 0.3f;
constexpr float SHAKE_SECONDS = 0.05f;
constexpr float SHELL_BACK = 8.0f;
// The bar's width follows the maximum health: 120 health gives 10 units, 50 health about 4.2.
constexpr float BAR_UNITS_PER_HEALTH = 1.0f / 12.0f;
constexpr float BAR_THICKNESS = 1.5f;
}  // namespace

Engine::SceneLocal<std::vector<Engine::Ref<Enemy>>> Enemy::enemyList;

Enemy* Enemy::Create(Vector3 position, EnemyType enemyType) {
    GameAssets* assets = GameAssets::i();
    if (assets == nullptr) return nullptr;
    const Engine::TemplateRef& prefab = enemyType == EnemyType::Archer    ? assets->pfEnemyArcher
                                        : enemyType == EnemyType::Charger ? assets->pfEnemyCharger
                                                                          : assets->pfEnemy;
    if (prefab == nullptr) return nullptr;
    Engine::SceneObject* object = prefab->Instantiate(position, 0.0f, nullptr);
    // Marked only once an object exists, so a failed spawn leaves no marker behind.
    if (object != nullptr) BorderMarkers::Mark(position, BorderMarkers::Kind::Spawn);
    return object != nullptr ? object->GetComponent<Enemy>() : nullptr;
}

Enemy* Enemy::GetClosestEnemy(Vector3 position, float maxRange) {
    Enemy* closest = nullptr;
    float closestDistance = 0.0f;
    for (const Engine::Ref<Enemy>& ref : *enemyList) {
        Enemy* enemy = ref.Get();
        if (enemy == nullptr || enemy->IsDead()) continue;
        float distance = Vector3::Distance(position, enemy->GetPosition());
        if (distance > maxRange) continue;
        // The null test admits the first candidate: closestDistance starts at 0, and no distance
        // is less than that.
        if (closest == nullptr || distance < closestDistance) {
            closest = enemy;
            closestDistance = distance;
        }
    }
    return closest;
}

void Enemy::OnCreate() {
    enemyList->push_back(this);
    enemyMain = EnemyMain::Of(Owner());
    state = State::Normal;
    healthBar = std::make_unique<Quillfen::Utils::World_Bar>(
        &GetTransform(), Vector3{0, HEALTH_BAR_HEIGHT, 0}, Vector3{10, 1.3f, 0}, Engine::Color{0.5f, 0.5f, 0.5f, 1},
        Engine::Color::Red(), 1.0f, 10000, Quillfen::Utils::World_Bar::Outline{0.5f, Engine::Color::Black()});
    if (enemyMain == nullptr) return;
    // Subscribed at creation, so an enemy hit or killed in the frame it appeared still reacts.
    if (IAimShootAnims* rig = enemyMain->GetAimShootAnims())
        rig->OnShoot().Subscribe([this](const void*, const AimShootEventArgs& e) { OnShoot(e); });
    // The whole scene object goes, not just this component; its removal then leads to OnDestroy,
    // which updates the list.
    enemyMain->OnDestroySelf.Subscribe([this](const void*, const Engine::EventArgs&) {
        if (Engine::World* world = Engine::World::Current()) world->Destroy(&Owner());
    });
    HealthSystem& health = enemyMain->GetHealthSystem();
    health.OnHealthChanged.Subscribe([this](const void*, const Engine::EventArgs&) {
        if (healthBar) healthBar->SetSize(enemyMain->GetHealthSystem().GetHealthNormalized());
    });
    health.OnHealthMaxChanged.Subscribe([this](const void*, const Engine::EventArgs&) { RefreshHealthBarSize(); });
    // The event covers only later changes of the maximum, so the width for the current one is set
    // here.
    RefreshHealthBarSize();
}

void Enemy::OnDestroy() {
    std::vector<Engine::Ref<Enemy>>& list = *enemyList;
    // Empty references are swept out together with this enemy, so entries for objects already gone
    // do not pile up.
    std::erase_if(list, [this](const Engine::Ref<Enemy>& ref) { return ref.Get() == this || ref.Get() == nullptr; });
}

void Enemy::RefreshHealthBarSize() {
    if (!healthBar || enemyMain == nullptr) return;
    const float width = static_cast<float>(enemyMain->GetHealthSystem().GetHealthMax()) * BAR_UNITS_PER_HEALTH;
    healthBar->SetLocalScale({width, BAR_THICKNESS, 0});
}

Vector3 Enemy::GetPosition() const { return GetTransform().Position(); }

bool Enemy::IsDead() const {
    return enemyMain == nullptr || enemyMain->IsLeaving() || enemyMain->GetHealthSystem().IsDead();
}

void Enemy::Damage(Player* attacker, float damageMultiplier) {
    if (enemyMain != nullptr) enemyMain->Damage(attacker, damageMultiplier);
}

IEnemyBehaviour* Enemy::GetBehaviour() const {
    // The behaviours derive from Component and IEnemyBehaviour side by side, so a run-time cross
    // cast finds them whatever their concrete class. With several on one object, the first in
    // component order wins.
    for (const auto& component : Owner().Components())
        if (auto* behaviour = dynamic_cast<IEnemyBehaviour*>(component.get())) return behaviour;
    return nullptr;
}

// Reacts to a shot the rig has already traced: the event brings the muzzle, the end point and the
// object hit. Flash, tracer, shake and sound happen for a miss too; damage needs a hit object that
// carries a Player.
void Enemy::OnShoot(const AimShootEventArgs& e) {
    if (enemyMain == nullptr || enemyMain->IsLeaving()) return;
    Shoot_Flash::AddFlash(e.gunEndPointPosition);
    BorderMarkers::Mark(e.gunEndPointPosition, BorderMarkers::Kind::Shot);
    WeaponTracer::Create(e.gunEndPointPosition, e.shootPosition);
    UtilsClass::ShakeCamera(SHAKE_INTENSITY, SHAKE_SECONDS);
    Sound_Manager::PlaySound(Sound_Manager::Sound::Pistol_Fire, e.gunEndPointPosition);
    Vector3 dir = (e.shootPosition - e.gunEndPointPosition).Normalized();
    float angle = Engine::Random::Shared().Range(95.0f, 130.0f);
    // An angle above 90 degrees throws the shell partly backwards. Negating it for shots to the
    // left mirrors the throw, so shells leave on the same vertical side whichever way the enemy
    // faces.
    if (dir.x < 0.0f) angle = -angle;
    if (ShellParticleSystemHandler* shells = ShellParticleSystemHandler::Instance.Get())
        shells->SpawnShell(e.gunEndPointPosition - dir * SHELL_BACK, UtilsClass::ApplyRotationToVector(dir, angle));
    Engine::SceneObject* hit = e.hitObject.Get();
    if (hit == nullptr) return;
    if (Player* player = hit->GetComponent<Player>()) {
        // An enemy without stats deals unscaled damage, a factor of 1.
        const EnemyStats* stats = enemyMain->GetEnemyStats();
        player->Damage(&Owner(), stats != nullptr ? stats->damageMultiplier : 1.0f);
    }
}

void Enemy::WriteReport(nlohmann::json& out) const {
    const IEnemyBehaviour* behaviour = GetBehaviour();
    out["kind"] = behaviour != nullptr ? behaviour->KindName() : "Enemy";
    const Vector3 p = GetPosition();
    out["position"] = {p.x, p.y};
    // The report of an enemy without an EnemyMain ends here, with kind and position only.
    if (enemyMain == nullptr) return;
    out["health"] = enemyMain->GetHealthSystem().GetHealth();
    out["healthMax"] = enemyMain->GetHealthSystem().GetHealthMax();
    out["state"] = behaviour != nullptr ? behaviour->StateName() : "Normal";
    out["dead"] = IsDead();
    IEnemyTargetable* target = enemyMain->GetActiveTarget();
    Engine::SceneObject* targetObject = target != nullptr ? target->GetSceneObject() : nullptr;
    // The key is written as null when there is no target, so it is present in each report that
    // gets this far.
    if (targetObject != nullptr) out["target"] = targetObject->Name();
    else out["target"] = nullptr;
}
