/*
 * Runs the cycle of aiming, firing and reloading for the weapon handed over by SetWeapon. In the
 * Normal state each update aims the rig, then tests the fire input, then the reload action; while
 * Reloading the rig only keeps turning. The end of a reload arrives later through an animation
 * callback, and reloadGeneration decides whether that callback still counts. Updates do nothing
 * until both a rig and a weapon are present.
 */
#include "game/player/PlayerAim.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/animation/rigs/CharacterAim_Base.h"
#include "game/kit/Sound_Manager.h"
#include "game/settings/GameSettings.h"
#include "game/player/AimAssist.h"
#include "game/player/GameplayInput.h"
#include "game/player/PadAim.h"
#include "game/player/PlayerActions.h"
#include "game/player/Weapon.h"

void PlayerAim::OnCreate() {
    playerBase = Owner().GetComponent<CharacterAim_Base>();
    state = State::Normal;
}

void PlayerAim::OnEnable() {
    state = State::Normal;
    // A reload begun before the component was disabled no longer matches after this, so its late
    // callback cannot fill a magazine.
    ++reloadGeneration;
}

void PlayerAim::SetWeapon(Weapon& value) {
    weapon = &value;
    // Only a running reload is cancelled. The fire delay is left as it is, so changing weapons
    // does not allow an earlier shot.
    if (state == State::Reloading) {
        state = State::Normal;
        ++reloadGeneration;
    }
}

Engine::Vector3 PlayerAim::GetPosition() const { return GetTransform().Position(); }

void PlayerAim::OnUpdate() {
    if (playerBase == nullptr || weapon == nullptr) return;
    if (state == State::Reloading) playerBase->SetAimTarget(PadAim::AimPoint(GetPosition()));
    else AimAndShoot();
}

void PlayerAim::AimAndShoot() {
    const Engine::Vector3 position = GetPosition();
    const Engine::Vector3 toAim = PadAim::AimPoint(position) - position;
    // The pointer's strength follows whether a touch or a mouse aimed last; read it every frame.
    const int pointerAssist = AimAssist::PointerStrength();
    const int assist = PadAim::StickAiming() ? PlayerSettings::AimAssistPad() : pointerAssist;
    const Engine::Vector3 dir = AimAssist::Bend(position, toAim, assist);
    aimDirection = dir;
    // The target lies past the aim point: with a pointer 30 units away it is 40 units out, along
    // the bent direction.
    const Engine::Vector3 target = position + dir * (toAim.Magnitude() + AIM_EXTENSION);
    playerBase->SetAimTarget(target);
    float now = Engine::Time::GameTime();
    if (now >= nextShootTime) {
        bool fire = PlayerActions::Fire(weapon->GetWeaponType() == Weapon::WeaponType::Rifle);
        // Auto-fire shoots at the fire rate while an enemy is in the aim's line of fire.
        fire = fire || (GameplayInputActive() && PlayerSettings::AutoFire() && AimAssist::EnemyInLineOfFire(position, dir));
        if (fire) {
            if (weapon->TrySpendAmmo()) {
                // The delay counts from the actual shot, not from when it became possible, so
                // waiting saves up no extra shots. A shot at 2.0 with a fire rate of 0.15 allows
                // the next at 2.15.
                nextShootTime = now + weapon->GetFireRate();
                playerBase->ShootTarget(target);
            } else {
                // An empty magazine turns the fire input into a reload and sets no fire delay.
                TryReload();
            }
        }
    }
    // The state is tested again because the empty shot above may have started a reload in this
    // same update.
    if (state == State::Normal && GameplayInputActive() && PlayerActions::Pressed(PlayerSettings::Action::Reload))
        TryReload();
}

void PlayerAim::TryReload() {
    // A refused reload changes nothing, so the player stays in Normal and can go on firing.
    if (!weapon->CanReload()) return;
    state = State::Reloading;
    switch (weapon->GetWeaponType()) {
        case Weapon::WeaponType::Rifle: Sound_Manager::PlaySound(Sound_Manager::Sound::Rifle_Reload); break;
        case Weapon::WeaponType::Pistol: Sound_Manager::PlaySound(Sound_Manager::Sound::Pistol_Reload); break;
        default: break;
    }
    playerBase->PlayIdleWeaponAimAnim();
    // The callback carries its own number: if this reload is 5 and a weapon change raises the
    // counter to 6, the callback finds 5 against 6 and leaves both the state and the ammo alone.
    unsigned generation = ++reloadGeneration;
    reloadingWeapon = weapon;
    // A small capture: no allocation per reload.
    playerBase->PlayReloadAnim([this, generation] {
        if (generation != reloadGeneration) return;
        state = State::Normal;
        reloadingWeapon->Reload();
    });
}

void PlayerAim::WriteReport(nlohmann::json& out) const {
    out["state"] = state == State::Reloading ? "Reloading" : "Normal";
    out["nextShootTime"] = nextShootTime;
}
