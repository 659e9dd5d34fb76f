#pragma once
// The invert variant of the weapon layer for other rigs of the kit: its second pair is the
// vertically inverted right-hand pair, aimed with the direction itself; it works on shallow copies,
// uses a sorting bonus of 1000 and a fixed offset, and leaves its shot callback in place.

#include <functional>
#include <memory>

#include "game/animation/UnitAnim.h"
#include "game/animation/V_UnitSkeleton.h"
#include "game/animation/objects/V_Object.h"

namespace V_AnimationSystem {

class V_UnitSkeleton_Composite_WeaponInvert : public V_ObjectSystem::V_IActiveInactive {
public:
    using UnitAnimPtr = std::shared_ptr<UnitAnim>;
    static constexpr int SORTING_BONUS = 1000;

    V_UnitSkeleton_Composite_WeaponInvert(V_ObjectSystem::V_Object& parentObject, std::shared_ptr<V_UnitSkeleton> unitSkeleton,
                                          const UnitAnimPtr& animAimWeaponRight, const UnitAnimPtr& animAimWeaponRightInvertV,
                                          const UnitAnimPtr& animShootWeaponRight,
                                          const UnitAnimPtr& animShootWeaponRightInvertV);

    void SetActive() override;
    void SetInactive() override {}
    void SetAimTarget(Engine::Vector3 aimTargetPosition);
    void Shoot(Engine::Vector3 shootTargetPosition, std::function<void()> onShootCompleted);

    bool IsShooting() const { return isShooting; }
    bool IsUsingSkeletonNormal() const { return usingSkeletonNormal; }

private:
    void UseSide(bool normal);

    V_ObjectSystem::V_Object* parentObject;
    std::shared_ptr<V_UnitSkeleton> unitSkeleton;
    UnitAnimPtr animAimWeaponRight, animAimWeaponRightInvertV, animShootWeaponRight, animShootWeaponRightInvertV;
    UnitAnimPtr activeAnimAimWeaponRight, activeAnimShootWeaponRight;
    Engine::Vector3 aimTargetPosition;
    bool usingSkeletonNormal = false;
    bool isShooting = false;
};

}  // namespace V_AnimationSystem
