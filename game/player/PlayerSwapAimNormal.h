#pragma once
// Chooses the live rig of the player: the aiming rig for firearms, the walking rig for the dodge,
// the win pose and melee weapons. Forwards the walking animations to both rigs (so the other one
// is in step when it becomes live) and re-raises the aiming rig's shots.

#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "game/animation/rigs/CharacterAim_Base.h"
#include "game/animation/rigs/Character_Base.h"

class PlayerAim;
class PlayerPunch;
class PlayerSword;
class Weapon;

class PlayerSwapAimNormal : public Engine::Component {
    ROLLFIRE_COMPONENT(PlayerSwapAimNormal)
public:
    enum class SkeletonType { Normal = 0, Aim = 1 };

    // Every shot of the aiming rig; the sender is this switcher.
    Engine::Event<CharacterAim_Base::OnShootEventArgs> OnShoot;

    void OnCreate() override;

    void SetWeapon(Weapon& weapon);
    // Applies the weapon last set again (the end of a dodge roll); nothing before any was set.
    void SetWeapon();
    Weapon* GetWeapon() const { return weapon; }
    void PlayIdleAnim();
    void PlayMoveAnim(Engine::Vector3 moveDir);
    void PlayDodgeAnimation(Engine::Vector3 dir);
    void PlayWinAnimation();

    SkeletonType GetSkeletonType() const { return skeletonType; }
    PlayerAim* GetPlayerAim() const { return playerAim; }
    CharacterAim_Base* GetCharacterAimBase() const { return characterAimBase; }
    Character_Base* GetCharacterBase() const { return playerBase; }

    static CharacterAim_Base::WeaponType ToAimWeaponType(const Weapon& weapon);

private:
    void EnableAimSkeleton();
    void EnableNormalSkeleton();
    void SetMelee(bool punch, bool sword);

    CharacterAim_Base* characterAimBase = nullptr;
    PlayerAim* playerAim = nullptr;
    Character_Base* playerBase = nullptr;
    PlayerPunch* playerPunch = nullptr;
    PlayerSword* playerSword = nullptr;
    Weapon* weapon = nullptr;
    SkeletonType skeletonType = SkeletonType::Aim;
};
