#pragma once
// The hit reaction of the walking kinds: blood, a damage popup, the health loss and a hit sound; a
// surviving enemy is knocked back, a killed one flies off as a body and leaves the game.

#include "engine/scene/Component.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/enemies/EnemyMain.h"

class EnemyDamaged : public Engine::Component {
    ROLLFIRE_COMPONENT(EnemyDamaged)
public:
    static constexpr float BASE_DAMAGE = 30.0f;
    static constexpr float KNOCKBACK = 5.0f;

    void OnCreate() override;

    // The body that flies off on death; none: the registry's pfEnemyFlyingBody.
    Engine::TemplateRef flyingBody;

private:
    void OnDamaged(const EnemyMain::OnDamagedEventArgs& e);

    EnemyMain* enemyMain = nullptr;
};
