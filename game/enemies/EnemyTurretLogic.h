#pragma once
// The boss turret: it aims behind closing aim lines (about 2.86 s), then fires a volley of 11 shots
// 0.06 s apart scattered around its target, and aims again. A dodge while the lines are red restarts
// the aim. It takes hits on its own terms: a fixed 30 per unit of damage multiplier, no knockback.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/enemies/EnemyMain.h"
#include "game/enemies/IEnemyBehaviour.h"
#include "game/enemies/RangedState.h"

class AimingShoot;
class IAimShootAnims;
class IEnemyTargetable;
class Player;

class EnemyTurretLogic : public Engine::Component, public IEnemyBehaviour {
    ROLLFIRE_COMPONENT(EnemyTurretLogic)
public:
    using State = RangedState;

    static constexpr float FIRE_RATE = 0.06f;
    static constexpr int BULLETS_TO_FIRE = 10;
    static constexpr float START_AIM_ANGLE = 20.0f;
    static constexpr float SHOOT_ANGLE = 0.0f;
    static constexpr float AIM_SPEED = 7.0f;
    static constexpr int HEALTH_MAX = 500;
    static constexpr float BASE_DAMAGE = 30.0f;
    // The scatter of a volley shot around the target: a random direction times a distance in this range.
    static constexpr float SCATTER_MIN = -5.0f;
    static constexpr float SCATTER_MAX = 15.0f;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    const char* KindName() const override { return "Turret"; }
    const char* StateName() const override { return RangedStateName(state); }
    State GetState() const { return state; }
    int GetBulletsFired() const { return bulletsFired; }

private:
    void ShootTarget();
    void TestContinueShooting();
    void OnDamaged(const EnemyMain::OnDamagedEventArgs& e);
    void OnPlayerDodged();

    EnemyMain* enemyMain = nullptr;
    State state = State::Normal;
    IAimShootAnims* aimAnims = nullptr;
    AimingShoot* aimingShoot = nullptr;
    int bulletsFired = 0;
    float fireRate = 0.0f;
    Engine::Ref<Player> dodgeSource;
    Engine::SubscriptionId dodgeSubscription = 0;
};
