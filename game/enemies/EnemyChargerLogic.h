#pragma once
// The charger: walks after its target over the grid and, within 70 units in clear view, rushes at it
// with a burst of speed that decays; a hit hurts and knocks the target back and ends the charge, and
// the next charge waits 1.5 s.

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "game/enemies/AimIndicator.h"
#include "game/enemies/IEnemyBehaviour.h"

class Character_Base;
class EnemyMain;

namespace Engine {
class SceneObject;
}

class EnemyChargerLogic : public Engine::Component, public IEnemyBehaviour {
    ROLLFIRE_COMPONENT(EnemyChargerLogic)
public:
    enum class State { Normal = 0, Charging = 1, Attacking = 2, Busy = 3 };

    static constexpr int HEALTH_MAX = 120;
    static constexpr float CHARGE_RANGE = 70.0f;
    static constexpr float CHARGE_SPEED = 200.0f;
    static constexpr float HIT_SPEED = 60.0f;
    static constexpr float END_SPEED = 70.0f;
    static constexpr float CHARGE_DELAY = 1.5f;
    // How far ahead of its own collider's edge the charger hits.
    static constexpr float HIT_REACH = 3.0f;
    static constexpr float DAMAGE_MULTIPLIER = 0.6f;
    static constexpr float KNOCKBACK = 5.0f;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

    bool CanChargeToTarget(Engine::Vector3 targetPosition, Engine::SceneObject* targetSceneObject) const;
    void SetAimTarget(Engine::Vector3 targetPosition) { aim.PointAt(targetPosition); }
    void ShowAim() { aim.Show(); }
    void HideAim() { aim.Hide(); }
    Engine::Vector3 GetPosition() const;

    const char* KindName() const override { return "Charger"; }
    const char* StateName() const override;
    State GetState() const { return state; }
    float GetChargeSpeed() const { return chargeSpeed; }
    float GetChargeDelay() const { return chargeDelay; }
    Engine::Vector3 GetChargeDir() const { return chargeDir; }
    bool IsAimShown() const { return aim.IsShown(); }

private:
    void UpdateNormal();
    void UpdateCharging();
    void EndCharge();
    // From the centre of the own collider to its edge (0 without a collider).
    float OwnReach() const;

    EnemyMain* enemyMain = nullptr;
    Character_Base* characterBase = nullptr;
    State state = State::Normal;
    Engine::Vector3 chargeDir;
    float chargeSpeed = 0.0f;
    float chargeDelay = 0.0f;
    AimIndicator aim;
};
