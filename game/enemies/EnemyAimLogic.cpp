/*
 * Drives an enemy that aims and fires without moving. OnUpdate passes the state, the aim lines and
 * the rig to UpdateRangedAim, which gets ShootTarget as its shoot callback. ShootTarget marks the
 * state Attacking, and the rig's completion callback sets it back to Normal.
 */
#include "game/enemies/EnemyAimLogic.h"

#include "engine/scene/SceneObject.h"
#include "game/animation/rigs/CharacterAim_Base.h"
#include "game/assets/GameAssets.h"
#include "game/enemies/AimingShoot.h"
#include "game/enemies/EnemyMain.h"
#include "game/enemies/IEnemyTargetable.h"
#include "game/enemies/RangedAim.h"

void EnemyAimLogic::OnCreate() {
    enemyMain = EnemyMain::Of(Owner());
    characterBase = Owner().GetComponent<CharacterAim_Base>();
    // One rig under two types: the interface serves aiming and firing, the concrete class the
    // weapon choice and the rig's own destruction.
    aimAnims = characterBase;
    aimingShoot = Owner().GetComponent<AimingShoot>();
    state = State::Normal;
    if (enemyMain == nullptr) return;
    enemyMain->OnDestroySelf.Subscribe([this](const void*, const Engine::EventArgs&) {
        if (characterBase != nullptr) characterBase->DestroySelf();
    });
}

void EnemyAimLogic::OnStart() {
    if (characterBase != nullptr) characterBase->SetWeaponType(CharacterAim_Base::WeaponType::Pistol);
    if (enemyMain != nullptr) enemyMain->GetHealthSystem().SetHealthMax(HEALTH_MAX, true);
}

void EnemyAimLogic::OnUpdate() {
    if (aimingShoot == nullptr || aimAnims == nullptr || enemyMain->IsLeaving()) return;
    UpdateRangedAim(state, *enemyMain, *aimingShoot, *aimAnims, {START_AIM_ANGLE, SHOOT_ANGLE, AIM_SPEED},
                    [this] { ShootTarget(); });
}

void EnemyAimLogic::ShootTarget() {
    IEnemyTargetable* target = enemyMain->GetActiveTarget();
    if (target == nullptr) return;
    // Set before the rig is called: if the rig finished within the call, a later assignment would
    // overwrite Normal and leave the minion stuck in Attacking.
    state = State::Attacking;
    // The muzzle can lie inside the minion's own collider, and the rig's ray would report the minion
    // itself: for the length of the shot the minion stands on the ignore-raycast layer.
    Engine::SceneObject& self = Owner();
    const int layer = self.Layer();
    self.SetLayer(GameAssets::i()->ignoreRaycastLayer);
    aimAnims->ShootTarget(target->GetPosition(), [this] { state = State::Normal; });
    // Put back at once, so other rays can find the minion again.
    self.SetLayer(layer);
}
