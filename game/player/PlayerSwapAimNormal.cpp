/*
 * Switches between two rigs on one object by enabling one set of components and disabling the
 * other. EnableAimSkeleton and EnableNormalSkeleton do the switch and the public calls build on
 * them: SetWeapon picks the rig by weapon type, while the dodge and win poses take the normal rig
 * and leave the weapon pointer alone. That is why SetWeapon() without an argument can bring back
 * the right rig afterwards. Parts the object lacks are skipped.
 */
#include "game/player/PlayerSwapAimNormal.h"

#include "engine/scene/SceneObject.h"
#include "game/player/PlayerAim.h"
#include "game/player/PlayerMelee.h"
#include "game/player/Weapon.h"

namespace {
void SetEnabledIf(Engine::Component* component, bool enabled) {
    if (component != nullptr) component->SetEnabled(enabled);
}
}  // namespace

void PlayerSwapAimNormal::OnCreate() {
    Engine::SceneObject& owner = Owner();
    characterAimBase = owner.GetComponent<CharacterAim_Base>();
    playerAim = owner.GetComponent<PlayerAim>();
    playerBase = owner.GetComponent<Character_Base>();
    playerPunch = owner.GetComponent<PlayerPunch>();
    playerSword = owner.GetComponent<PlayerSword>();
    SetEnabledIf(playerBase, false);
    SetMelee(false, false);
    // The aiming rig itself is not touched here, so this value relies on that rig starting out
    // enabled.
    skeletonType = SkeletonType::Aim;
    if (characterAimBase != nullptr)
        characterAimBase->OnShoot().Subscribe(
            [this](const void*, const CharacterAim_Base::OnShootEventArgs& e) { OnShoot.Raise(this, e); });
}

void PlayerSwapAimNormal::SetMelee(bool punch, bool sword) {
    SetEnabledIf(playerPunch, punch);
    SetEnabledIf(playerSword, sword);
}

void PlayerSwapAimNormal::EnableAimSkeleton() {
    SetEnabledIf(playerBase, false);
    SetMelee(false, false);
    if (characterAimBase != nullptr) {
        characterAimBase->SetVObjectEnabled(true);
        characterAimBase->SetEnabled(true);
        characterAimBase->RefreshBodySkeletonMesh();
    }
    SetEnabledIf(playerAim, true);
    skeletonType = SkeletonType::Aim;
}

void PlayerSwapAimNormal::EnableNormalSkeleton() {
    if (characterAimBase != nullptr) {
        characterAimBase->SetVObjectEnabled(false);
        characterAimBase->SetEnabled(false);
    }
    SetEnabledIf(playerAim, false);
    SetEnabledIf(playerBase, true);
    // Turns on both melee components; each caller follows with its own SetMelee to narrow that
    // down, so that call must come after this method.
    SetMelee(true, true);
    if (playerBase != nullptr) playerBase->RefreshBodySkeletonMesh();
    skeletonType = SkeletonType::Normal;
}

CharacterAim_Base::WeaponType PlayerSwapAimNormal::ToAimWeaponType(const Weapon& weapon) {
    switch (weapon.GetWeaponType()) {
        case Weapon::WeaponType::Shotgun: return CharacterAim_Base::WeaponType::Shotgun;
        case Weapon::WeaponType::Rifle: return CharacterAim_Base::WeaponType::Rifle;
        // Sword and Punch would land here too, but SetWeapon deals with them before it asks for an
        // aim type.
        default: return CharacterAim_Base::WeaponType::Pistol;
    }
}

void PlayerSwapAimNormal::SetWeapon(Weapon& value) {
    // Only the address is kept, so the weapon must stay alive for as long as it is set here.
    weapon = &value;
    switch (value.GetWeaponType()) {
        case Weapon::WeaponType::Sword:
            EnableNormalSkeleton();
            SetMelee(false, true);
            return;
        case Weapon::WeaponType::Punch:
            EnableNormalSkeleton();
            SetMelee(true, false);
            return;
        default:
            EnableAimSkeleton();
            if (characterAimBase != nullptr) characterAimBase->SetWeaponType(ToAimWeaponType(value));
            if (playerAim != nullptr) playerAim->SetWeapon(value);
    }
}

void PlayerSwapAimNormal::SetWeapon() {
    if (weapon != nullptr) SetWeapon(*weapon);
}

void PlayerSwapAimNormal::PlayIdleAnim() {
    if (characterAimBase != nullptr) characterAimBase->PlayIdleAnim();
    if (playerBase != nullptr) playerBase->PlayIdleAnim();
}

void PlayerSwapAimNormal::PlayMoveAnim(Engine::Vector3 moveDir) {
    if (characterAimBase != nullptr) characterAimBase->PlayMoveAnim(moveDir);
    if (playerBase != nullptr) playerBase->PlayMoveAnim(moveDir);
}

void PlayerSwapAimNormal::PlayDodgeAnimation(Engine::Vector3 dir) {
    EnableNormalSkeleton();
    SetMelee(false, false);
    if (playerBase != nullptr) playerBase->PlayDodgeAnimation(dir);
}

// Nothing here ends the pose: the normal rig stays live until the next SetWeapon call.
void PlayerSwapAimNormal::PlayWinAnimation() {
    EnableNormalSkeleton();
    SetMelee(false, false);
    if (playerBase != nullptr) playerBase->PlayWinAnimation();
}
