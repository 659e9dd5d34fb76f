#pragma once
// The minion: a gunman on the aiming rig that stands, aims at its target for 2 s behind closing aim
// lines and fires one pistol shot, again and again while the target is in range.

#include "engine/scene/Component.h"
#include "game/enemies/IEnemyBehaviour.h"
#include "game/enemies/RangedState.h"

class AimingShoot;
class CharacterAim_Base;
class EnemyMain;
class IAimShootAnims;
class IEnemyTargetable;

class EnemyAimLogic : public Engine::Component, public IEnemyBehaviour {
    ROLLFIRE_COMPONENT(EnemyAimLogic)
public:
    using State = RangedState;

    static constexpr float START_AIM_ANGLE = 20.0f;
    static constexpr float SHOOT_ANGLE = 0.0f;
    static constexpr float AIM_SPEED = 10.0f;
    static constexpr int HEALTH_MAX = 100;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    const char* KindName() const override { return "Minion"; }
    const char* StateName() const override { return RangedStateName(state); }
    State GetState() const { return state; }

private:
    void ShootTarget();

    EnemyMain* enemyMain = nullptr;
    CharacterAim_Base* characterBase = nullptr;
    State state = State::Normal;
    IAimShootAnims* aimAnims = nullptr;
    AimingShoot* aimingShoot = nullptr;
};
