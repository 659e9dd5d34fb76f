/*
 * Drives the turret through Normal, AimingAtTarget and Attacking from OnUpdate. UpdateRangedAim
 * handles the first two states and passes ShootTarget on to run when the lines meet; that shot
 * switches to Attacking, where a countdown fires the rest of the volley until TestContinueShooting
 * returns to Normal. Damage and player dodges come in as events, subscribed in OnCreate and
 * OnStart.
 */
#include "game/enemies/EnemyTurretLogic.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/animation/rigs/IAimShootAnims.h"
#include "game/effects/Blood_Handler.h"
#include "game/enemies/AimingShoot.h"
#include "game/enemies/IEnemyTargetable.h"
#include "game/enemies/RangedAim.h"
#include "game/kit/UtilsClass.h"
#include "game/player/Player.h"

using Engine::Vector3;

void EnemyTurretLogic::OnCreate() {
    enemyMain = EnemyMain::Of(Owner());
    aimingShoot = Owner().GetComponent<AimingShoot>();
    if (aimingShoot != nullptr) aimingShoot->SetPulseWhenRed(true);
    state = State::Normal;
    if (enemyMain == nullptr) return;
    aimAnims = enemyMain->GetAimShootAnims();
    enemyMain->OnDamaged.Subscribe([this](const void*, const EnemyMain::OnDamagedEventArgs& e) { OnDamaged(e); });
}

void EnemyTurretLogic::OnStart() {
    if (Player* player = Player::Instance()) {
        dodgeSource = player;
        dodgeSubscription = player->OnDodged.Subscribe([this](const void*, const Engine::EventArgs&) { OnPlayerDodged(); });
    }
    if (enemyMain != nullptr) enemyMain->GetHealthSystem().SetHealthMax(HEALTH_MAX, true);
}

void EnemyTurretLogic::OnDestroy() {
    // The player outlives the turret (a boss killed mid-level): its event must not call a dead turret.
    if (Player* player = dodgeSource.Get()) player->OnDodged.Unsubscribe(dodgeSubscription);
    dodgeSource.Reset();
}

void EnemyTurretLogic::OnUpdate() {
    // aimAnims is only ever set through a non-null enemyMain, so testing it also covers the
    // enemyMain call that follows.
    if (aimingShoot == nullptr || aimAnims == nullptr || enemyMain->IsLeaving()) return;
    if (state == State::Attacking) {
        fireRate -= Engine::Time::DeltaTime();
        if (fireRate <= 0.0f) TestContinueShooting();
    } else if (UpdateRangedAim(state, *enemyMain, *aimingShoot, *aimAnims, {START_AIM_ANGLE, SHOOT_ANGLE, AIM_SPEED},
                               [this] { ShootTarget(); })) {
        bulletsFired = 0;  // a new aim, a new volley
    }
}

void EnemyTurretLogic::ShootTarget() {
    IEnemyTargetable* target = enemyMain->GetActiveTarget();
    if (target == nullptr) return;
    state = State::Attacking;
    // The countdown restarts at the full interval and drops any overshoot, so at most one shot
    // leaves per update: steady 0.05 s frames space the shots 0.10 s apart.
    fireRate = FIRE_RATE;
    // A negative distance flips the random direction, so -5 lands 5 units away on the opposite
    // side.
    const Vector3 scatter = Quillfen::Utils::UtilsClass::GetRandomDir() *
                            Engine::Random::Shared().Range(SCATTER_MIN, SCATTER_MAX);
    aimAnims->ShootTarget(target->GetPosition() + scatter, nullptr);
}

void EnemyTurretLogic::TestContinueShooting() {
    // bulletsFired counts the follow-up shots, not the aimed one: it climbs from 0 to 10, giving 1
    // + 10 shots. Losing the target ends the volley early.
    if (bulletsFired <= BULLETS_TO_FIRE - 1 && enemyMain->GetActiveTarget() != nullptr) {
        ++bulletsFired;
        ShootTarget();
    } else {
        state = State::Normal;
    }
}

void EnemyTurretLogic::OnPlayerDodged() {
    // From Normal, the next update that finds a target opens the lines again at START_AIM_ANGLE.
    if (state == State::AimingAtTarget && aimingShoot != nullptr && aimingShoot->IsInsideDodgeAngle()) state = State::Normal;
}

void EnemyTurretLogic::OnDamaged(const EnemyMain::OnDamagedEventArgs& e) {
    const Vector3 position = enemyMain->GetPosition();
    const Vector3 from = e.attacker != nullptr ? e.attacker->GetPosition() : position;
    Blood_Handler::SpawnBlood(5, position, (position - from).Normalized());
    HealthSystem& health = enemyMain->GetHealthSystem();
    // A multiplier of 1.5 costs 45 health.
    health.Damage(Engine::MathUtil::RoundToInt(e.damageMultiplier * BASE_DAMAGE));
    if (health.IsDead()) enemyMain->DestroySelf();
}
