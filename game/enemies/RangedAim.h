#pragma once
// The aiming step the two shooting kinds (minion and turret) share: start the closing aim lines at a
// target, then keep the rig and the lines on it until they meet and the shot goes off.

#include "game/animation/rigs/IAimShootAnims.h"
#include "game/enemies/AimingShoot.h"
#include "game/enemies/EnemyMain.h"
#include "game/enemies/IEnemyTargetable.h"
#include "game/enemies/RangedState.h"

// How the aim lines of a kind open and close.
struct RangedAim {
    float startAimAngle;
    float shootAngle;
    float aimSpeed;
};

// In Normal, a target in range starts the aim (state AimingAtTarget; `shoot` runs when the lines
// meet) and true is returned. In AimingAtTarget the rig and the lines follow the target; without a
// target they stay where they are until it is back in range. Other states are the caller's.
template <typename Shoot>
bool UpdateRangedAim(RangedState& state, EnemyMain& enemyMain, AimingShoot& aimingShoot, IAimShootAnims& aimAnims,
                     const RangedAim& aim, Shoot shoot) {
    switch (state) {
        case RangedState::Normal:
            if (IEnemyTargetable* target = enemyMain.GetActiveTarget()) {
                state = RangedState::AimingAtTarget;
                aimingShoot.StartAimingAtTarget(target->GetPosition(), aim.startAimAngle, aim.shootAngle, aim.aimSpeed,
                                                shoot);
                return true;
            }
            break;
        case RangedState::AimingAtTarget:
            if (IEnemyTargetable* target = enemyMain.GetActiveTarget()) {
                aimAnims.SetAimTarget(target->GetPosition());
                aimingShoot.UpdateAimShootAtTarget(target->GetPosition());
            }
            break;
        case RangedState::Attacking:
        case RangedState::Busy:
            break;
    }
    return false;
}
