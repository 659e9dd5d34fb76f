/*
 * Makes the enemy components known to the scene's component registry and connects live enemies to
 * the player's shooting and aiming. Each Register call enters one type, and the Field calls tie a
 * name in the scene data to a member of that type. Shots reach an enemy through a handler that
 * calls Enemy::Damage, while the aim helpers pull positions by walking the shared
 * Enemy::enemyList.
 */
#include "game/enemies/EnemyComponents.h"

#include "engine/scene/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/enemies/AimingShoot.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAimLogic.h"
#include "game/enemies/EnemyArcherLogic.h"
#include "game/enemies/EnemyChargerLogic.h"
#include "game/enemies/EnemyDamaged.h"
#include "game/enemies/EnemyDropLoot.h"
#include "game/enemies/EnemyMain.h"
#include "game/enemies/EnemyPathfindingMovement.h"
#include "game/enemies/EnemyShuriken.h"
#include "game/enemies/EnemyStats.h"
#include "game/enemies/EnemyTargeting.h"
#include "game/enemies/EnemyTestRoom.h"
#include "game/enemies/EnemyTurretAimShootAnims.h"
#include "game/enemies/EnemyTurretLogic.h"
#include "game/player/AimTargets.h"
#include "game/player/ShotTargets.h"

void RegisterEnemyComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<EnemyMain>();
    ComponentRegistry::Register<Enemy>();
    // Both values fall back to the defaults in EnemyStats when the data leaves them out. A field
    // name is the key used in the data, so renaming one here means changing the data too.
    ComponentRegistry::Register<EnemyStats>()
        .Field("damageMultiplier", &EnemyStats::damageMultiplier)
        .Field("targetRange", &EnemyStats::targetRange);
    ComponentRegistry::Register<EnemyTargeting>();
    ComponentRegistry::Register<EnemyDamaged>().Field("flyingBody", &EnemyDamaged::flyingBody);
    ComponentRegistry::Register<EnemyDropLoot>().Field("lootTransform", &EnemyDropLoot::lootTransform);
    ComponentRegistry::Register<EnemyPathfindingMovement>();
    ComponentRegistry::Register<AimingShoot>();
    ComponentRegistry::Register<EnemyAimLogic>();
    ComponentRegistry::Register<EnemyTurretAimShootAnims>().Field("shootingSprite", &EnemyTurretAimShootAnims::shootingSprite);
    ComponentRegistry::Register<EnemyTurretLogic>();
    ComponentRegistry::Register<EnemyArcherLogic>();
    ComponentRegistry::Register<EnemyShuriken>();
    ComponentRegistry::Register<EnemyChargerLogic>();
    EnemyTestRoom::Register();

    // Registration may run more than once in a process (tests build several sessions): the shot
    // handler goes in once.
    static const bool shotHandlerAdded = [] {
        PlayerShotTargets::Add([](Player& player, Engine::SceneObject& hitObject, float damageMultiplier) {
            // The component is looked up on the hit object itself, not on its parents, so a hit on
            // anything without its own Enemy does nothing here.
            if (Enemy* enemy = hitObject.GetComponent<Enemy>()) enemy->Damage(&player, damageMultiplier);
        });
        return true;
    }();
    (void)shotHandlerAdded;
    // The player's aim helpers look at the live enemies that are shown (hidden wave enemies are not).
    PlayerAimTargets::SetSource([](PlayerAimTargets::Visit visit, void* context) {
        for (const Engine::Ref<Enemy>& ref : *Enemy::enemyList) {
            Enemy* enemy = ref.Get();
            // The null test comes first because a Ref can outlive its enemy. Dead enemies still in
            // the list are skipped, so aim does not stick to a kill.
            if (enemy != nullptr && !enemy->IsDead() && enemy->Owner().ActiveInHierarchy()) visit(context, enemy->GetPosition());
        }
    });
}
