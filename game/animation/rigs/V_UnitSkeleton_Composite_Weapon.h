#pragma once
// The weapon layer: shows an aim animation turned to the exact aim angle, and a shoot animation
// while a shot plays. A right-hand pair serves targets to the right, a left-hand pair (aimed with
// the direction turned by 180 degrees) targets to the left; the side never changes during a shot.
// Works on deep copies, so every rig aims its own frames.

#include <functional>
#include <memory>

#include "game/animation/UnitAnim.h"
#include "game/animation/V_UnitSkeleton.h"
#include "game/animation/objects/V_Object.h"

namespace V_AnimationSystem {

class V_UnitSkeleton_Composite_Weapon : public V_ObjectSystem::V_IActiveInactive {
public:
    using UnitAnimPtr = std::shared_ptr<UnitAnim>;
    static constexpr int SORTING_BONUS = 2000;

    V_UnitSkeleton_Composite_Weapon(V_ObjectSystem::V_Object& parentObject, std::shared_ptr<V_UnitSkeleton> unitSkeleton,
                                    const UnitAnimPtr& animAimWeaponRight, const UnitAnimPtr& animAimWeaponLeft,
                                    const UnitAnimPtr& animShootWeaponRight, const UnitAnimPtr& animShootWeaponLeft);

    void SetActive() override;
    void SetInactive() override {}
    void SetAnims(const UnitAnimPtr& animAimWeaponRight, const UnitAnimPtr& animAimWeaponLeft,
                  const UnitAnimPtr& animShootWeaponRight, const UnitAnimPtr& animShootWeaponLeft);
    void SetPositionOffset(Engine::Vector3 offset) { positionOffset = offset; }
    void SetAimTarget(Engine::Vector3 aimTargetPosition);
    void Shoot(Engine::Vector3 shootTargetPosition, std::function<void()> onShootCompleted);
    // Ends a shot without its completion action.
    void StopShooting();

    bool IsShooting() const { return isShooting; }
    bool IsUsingSkeletonRight() const { return usingSkeletonRight; }
    const UnitAnimPtr& GetActiveAnimAimWeapon() const { return activeAnimAimWeapon; }
    const UnitAnimPtr& GetActiveAnimShootWeapon() const { return activeAnimShootWeapon; }

private:
    void UseSide(bool right);

    V_ObjectSystem::V_Object* parentObject;
    std::shared_ptr<V_UnitSkeleton> unitSkeleton;
    UnitAnimPtr animAimWeaponRight, animAimWeaponLeft, animShootWeaponRight, animShootWeaponLeft;
    UnitAnimPtr activeAnimAimWeapon, activeAnimShootWeapon;
    Engine::Vector3 aimTargetPosition;
    bool usingSkeletonRight = false;
    bool isShooting = false;
    // The caller's completion of the running shot (kept here so the track's callback stays small).
    std::function<void()> shootCompleted;
    Engine::Vector3 positionOffset{0.0f, -2.0f, 0.0f};
};

}  // namespace V_AnimationSystem
