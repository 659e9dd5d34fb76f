#pragma once
// The aiming rig: a gun-holding character assembled from rig layers on one skeleton. The feet walk in
// the move direction, body and head face the aim direction, and the weapon and reload layers turn
// their animations to the exact aim angle. The object system steps the skeleton every frame.

#include <functional>
#include <memory>

#include "engine/scene/Component.h"
#include "game/animation/V_UnitAnimation.h"
#include "game/animation/V_UnitSkeleton.h"
#include "game/animation/objects/V_Object.h"
#include "game/animation/rigs/IAimShootAnims.h"
#include "game/animation/rigs/ICharacterAnims.h"
#include "game/animation/rigs/V_UnitSkeleton_Composite_Walker.h"
#include "game/animation/rigs/V_UnitSkeleton_Composite_Weapon.h"
#include "game/animation/rigs/V_UnitSkeleton_Composite_WeaponReload.h"

class CharacterAim_Base : public Engine::Component, public ICharacterAnims, public IAimShootAnims {
    ROLLFIRE_COMPONENT(CharacterAim_Base)
public:
    enum class WeaponType { Pistol = 0, Rifle = 1, Shotgun = 2 };
    using OnShootEventArgs = AimShootEventArgs;

    void OnCreate() override;
    // The rig's animation object lives in the object system's global list: it goes with the rig.
    void OnDestroy() override;

    Engine::Event<OnShootEventArgs>& OnShoot() override { return onShoot; }
    void SetAimTarget(Engine::Vector3 targetPosition) override;
    void ShootTarget(Engine::Vector3 targetPosition) { ShootTarget(targetPosition, nullptr); }
    // One ray from the muzzle towards the target; raises OnShoot before returning. Callers pace shots.
    void ShootTarget(Engine::Vector3 targetPosition, std::function<void()> onShootComplete) override;
    void PlayReloadAnim(std::function<void()> onReloadComplete);
    void PlayMoveAnim(Engine::Vector3 moveDir) override;
    void PlayIdleAnim() override;
    void PlayIdleWeaponAimAnim();
    void SetWeaponType(WeaponType weaponType);
    void SetVObjectEnabled(bool isEnabled) { vObject->SetIsDisabled(!isEnabled); }
    void RefreshBodySkeletonMesh();
    // Destroys the skeleton's mesh, the late-update registration and the whole scene object.
    void DestroySelf() { vObject->DestroySelf(); }
    V_AnimationSystem::V_UnitAnimation* GetUnitAnimation() override { return unitAnimation.get(); }
    Engine::Vector3 GetPosition() const;

    bool CanShoot() const { return canShoot; }
    bool IsReloading() const { return isReloading; }
    Engine::Vector3 GetAimDir() const { return aimDir; }
    const std::shared_ptr<V_ObjectSystem::V_Object>& GetVObject() const { return vObject; }
    V_AnimationSystem::V_UnitSkeleton* GetUnitSkeleton() { return unitSkeleton.get(); }
    V_AnimationSystem::V_UnitSkeleton_Composite_Weapon& GetWeaponLayer() { return *unitSkeletonCompositeWeapon; }
    V_AnimationSystem::V_UnitSkeleton_Composite_WeaponReload& GetReloadLayer() { return *unitSkeletonCompositeWeaponReload; }

private:
    Engine::Event<OnShootEventArgs> onShoot;
    std::shared_ptr<V_ObjectSystem::V_Object> vObject;
    std::shared_ptr<V_AnimationSystem::V_UnitSkeleton> unitSkeleton;
    std::shared_ptr<V_AnimationSystem::V_UnitAnimation> unitAnimation;
    std::shared_ptr<V_AnimationSystem::V_UnitSkeleton_Composite_Weapon> unitSkeletonCompositeWeapon;
    std::shared_ptr<V_AnimationSystem::V_UnitSkeleton_Composite_WeaponReload> unitSkeletonCompositeWeaponReload;
    std::shared_ptr<V_AnimationSystem::V_UnitSkeleton_Composite_Walker> unitSkeletonCompositeWalker_BodyHead;
    std::shared_ptr<V_AnimationSystem::V_UnitSkeleton_Composite_Walker> unitSkeletonCompositeWalker_Feet;
    bool canShoot = true;
    bool isReloading = false;
    // The callers' completions, kept here so that the rig's own callbacks stay small (no allocation
    // per shot or reload).
    std::function<void()> shootComplete;
    std::function<void()> reloadComplete;
    Engine::Vector3 aimDir;
    Engine::Vector3 lastMoveDir;
};
