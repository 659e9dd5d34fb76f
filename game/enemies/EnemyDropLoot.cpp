/*
 * Subscribes to the hub's OnDestroySelf at creation and instantiates the loot template, if set, at
 * the enemy's position then.
 */
#include "game/enemies/EnemyDropLoot.h"

#include "game/enemies/EnemyMain.h"

void EnemyDropLoot::OnCreate() {
    enemyMain = EnemyMain::Of(Owner());
    if (enemyMain == nullptr) return;
    enemyMain->OnDestroySelf.Subscribe([this](const void*, const Engine::EventArgs&) {
        if (lootTransform != nullptr) lootTransform->Instantiate(enemyMain->GetPosition(), 0.0f, nullptr);
    });
}
