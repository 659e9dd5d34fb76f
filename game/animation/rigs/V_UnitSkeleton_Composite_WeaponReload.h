#pragma once
// The reload layer: shows a reload animation, right- or left-handed, turned to the aim angle like the
// weapon layer. It works on shallow copies: its own tracks over the registry's frames, so aiming it
// changes those frames for every holder.

#include <functional>
#include <memory>

#include "game/animation/UnitAnim.h"
#include "game/animation/V_UnitSkeleton.h"
#include "game/animation/objects/V_Object.h"

namespace V_AnimationSystem {

class V_UnitSkeleton_Composite_WeaponReload : public V_ObjectSystem::V_IActiveInactive {
public:
    using UnitAnimPtr = std::shared_ptr<UnitAnim>;
    static constexpr int SORTING_BONUS = 2000;

    V_UnitSkeleton_Composite_WeaponReload(V_ObjectSystem::V_Object& parentObject, std::shared_ptr<V_UnitSkeleton> unitSkeleton,
                                          const UnitAnimPtr& animAimWeaponReloadRight,
                                          const UnitAnimPtr& animAimWeaponReloadLeft);

    void SetActive() override;
    void SetInactive() override { isActive = false; }
    void SetAnims(const UnitAnimPtr& animAimWeaponReloadRight, const UnitAnimPtr& animAimWeaponReloadLeft);
    void SetPositionOffset(Engine::Vector3 offset) { positionOffset = offset; }
    void SetAimTarget(Engine::Vector3 aimTargetPosition);
    void Reload(Engine::Vector3 aimTargetPosition, std::function<void()> onReloadCompleted);

    bool IsActive() const { return isActive; }
    bool IsReloading() const { return isReloading; }
    bool IsUsingSkeletonRight() const { return usingSkeletonRight; }
    const UnitAnimPtr& GetActiveAnim() const { return activeAnimAimWeaponReload; }

private:
    V_ObjectSystem::V_Object* parentObject;
    std::shared_ptr<V_UnitSkeleton> unitSkeleton;
    UnitAnimPtr animAimWeaponReloadRight, animAimWeaponReloadLeft;
    UnitAnimPtr activeAnimAimWeaponReload;
    Engine::Vector3 aimTargetPosition;
    bool isActive = false;
    bool usingSkeletonRight = false;
    bool isReloading = false;
    // The caller's completion of the running reload (kept here so the track's callback stays small).
    std::function<void()> reloadCompleted;
    Engine::Vector3 positionOffset{0.0f, -2.0f, 0.0f};
};

}  // namespace V_AnimationSystem
