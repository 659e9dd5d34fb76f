/*
 * Gathers an enemy's sibling components once and passes hits and removal on as events. Whichever
 * sibling calls Of first triggers Assemble, so creation order between them does not matter. Damage
 * changes no health itself; it raises OnDamaged and leaves the effect to subscribers.
 */
#include "game/enemies/EnemyMain.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"
#include "game/animation/rigs/IAimShootAnims.h"
#include "game/animation/rigs/ICharacterAnims.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyPathfindingMovement.h"
#include "game/enemies/EnemyStats.h"
#include "game/enemies/EnemyTargeting.h"

namespace {
// The first component of the object that implements the interface.
template <typename I>
I* FindInterface(const Engine::SceneObject& object) {
    // The interfaces are found by dynamic_cast, and a component already marked for destruction is
    // passed over so that its replacement can be found.
    for (const auto& component : object.Components())
        if (auto* found = dynamic_cast<I*>(component.get()); found != nullptr && !component->IsDestroyRequested())
            return found;
    return nullptr;
}
}  // namespace

EnemyMain* EnemyMain::Of(Engine::SceneObject& object) {
    EnemyMain* main = object.GetComponent<EnemyMain>();
    if (main != nullptr) main->Assemble();
    return main;
}

void EnemyMain::OnCreate() { Assemble(); }

void EnemyMain::Assemble() {
    // Siblings are looked up a single time. One added later is not picked up, and a missing one
    // stays null, so callers must test what the getters return.
    if (assembled) return;
    assembled = true;
    Engine::SceneObject& object = Owner();
    enemy = object.GetComponent<Enemy>();
    enemyPathfindingMovement = object.GetComponent<EnemyPathfindingMovement>();
    enemyTargeting = object.GetComponent<EnemyTargeting>();
    enemyStats = object.GetComponent<EnemyStats>();
    enemyRigidbody2D = object.GetComponent<Engine::Rigidbody2D>();
    characterAnims = FindInterface<ICharacterAnims>(object);
    aimShootAnims = FindInterface<IAimShootAnims>(object);
}

Engine::Vector3 EnemyMain::GetPosition() const { return GetTransform().Position(); }

IEnemyTargetable* EnemyMain::GetActiveTarget() const {
    return enemyTargeting != nullptr ? enemyTargeting->GetActiveTarget() : nullptr;
}

void EnemyMain::Damage(Player* attacker, float damageMultiplier) {
    if (IsLeaving() || healthSystem.IsDead()) return;
    if (OnDamaged.HasSubscribers()) OnDamaged.Raise(this, OnDamagedEventArgs{attacker, damageMultiplier});
}

void EnemyMain::DestroySelf() {
    if (destroyedSelf) return;
    // Set before the event is raised, so a subscriber that calls DestroySelf or Damage again finds
    // the enemy already leaving.
    destroyedSelf = true;
    OnDestroySelf.Raise(this);
}

bool EnemyMain::IsLeaving() const { return destroyedSelf || IsDestroyRequested() || Owner().IsDestroyRequested(); }
