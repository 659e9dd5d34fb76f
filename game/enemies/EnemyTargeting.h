#pragma once
// Who an enemy hunts: a target function (the player by default) and, every frame while enabled, the
// target it yields when strictly inside the enemy's range.

#include <functional>

#include "engine/scene/Component.h"
#include "game/enemies/IEnemyTargetable.h"

class EnemyMain;

class EnemyTargeting : public Engine::Component {
    ROLLFIRE_COMPONENT(EnemyTargeting)
public:
    using GetTarget = std::function<IEnemyTargetable*()>;

    // Before the behaviours, so they read this frame's target.
    int ExecutionOrder() const override { return -10; }
    void OnCreate() override;
    void OnUpdate() override { FindTarget(); }

    void SetGetTarget(GetTarget getTarget) { getEnemyTarget = std::move(getTarget); }
    // None when no target is in range; a disabled component keeps the last one.
    IEnemyTargetable* GetActiveTarget() const { return activeEnemyTarget; }
    void FindTarget();

    // The player of the level as a target (none while there is no player).
    static IEnemyTargetable* PlayerTarget();

    GetTarget getEnemyTarget;

private:
    EnemyMain* enemyMain = nullptr;
    IEnemyTargetable* activeEnemyTarget = nullptr;
};
