#pragma once
// The archer: walks after its target over the grid and, closer than 80 units with a clear line,
// stops and throws one shuriken per throw animation at where the target stands.

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "game/enemies/AimIndicator.h"
#include "game/enemies/IEnemyBehaviour.h"

class Character_Base;
class EnemyMain;

class EnemyArcherLogic : public Engine::Component, public IEnemyBehaviour {
    ROLLFIRE_COMPONENT(EnemyArcherLogic)
public:
    enum class State { Normal = 0, Attacking = 1, Busy = 2 };

    static constexpr int HEALTH_MAX = 50;
    static constexpr float THROW_RANGE = 80.0f;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void SetAimTarget(Engine::Vector3 targetPosition) { aim.PointAt(targetPosition); }
    void ShowAim() { aim.Show(); }
    void HideAim() { aim.Hide(); }
    Engine::Vector3 GetPosition() const;

    const char* KindName() const override { return "Archer"; }
    const char* StateName() const override;
    State GetState() const { return state; }
    int GetThrowCount() const { return throwCount; }

private:
    void StartThrow(Engine::Vector3 targetPosition);
    void OnThrowHit(Engine::Vector3 hitPosition);
    void EndThrow();

    EnemyMain* enemyMain = nullptr;
    Character_Base* characterBase = nullptr;
    State state = State::Normal;
    AimIndicator aim;
    bool thrownThisAttack = false;
    int throwCount = 0;
};
