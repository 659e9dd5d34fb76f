#pragma once
// Leaves a loot object where the enemy was when it leaves the game.

#include "engine/scene/Component.h"
#include "engine/scene/ObjectTemplate.h"

class EnemyMain;

class EnemyDropLoot : public Engine::Component {
    ROLLFIRE_COMPONENT(EnemyDropLoot)
public:
    void OnCreate() override;

    // What is dropped (set in the template); none drops nothing.
    Engine::TemplateRef lootTransform;

private:
    EnemyMain* enemyMain = nullptr;
};
