/*
 * Turns one of two reload animations to the target and plays it through once for each Reload call,
 * with the first track's completion marking the end. SetActive or SetAnims must run before aiming
 * or reloading, since the constructor chooses no active animation. The side is picked from the
 * target's direction and held until the reload ends.
 */
#include "game/animation/rigs/V_UnitSkeleton_Composite_WeaponReload.h"

#include <utility>

#include "game/animation/rigs/RigLayerAim.h"

namespace V_AnimationSystem {

V_UnitSkeleton_Composite_WeaponReload::V_UnitSkeleton_Composite_WeaponReload(V_ObjectSystem::V_Object& parentObject,
                                                                             std::shared_ptr<V_UnitSkeleton> unitSkeleton,
                                                                             const UnitAnimPtr& right, const UnitAnimPtr& left)
    : parentObject(&parentObject),
      unitSkeleton(std::move(unitSkeleton)),
      animAimWeaponReloadRight(right->Clone()),
      animAimWeaponReloadLeft(left->Clone()) {}

void V_UnitSkeleton_Composite_WeaponReload::SetActive() {
    isActive = true;
    usingSkeletonRight = true;
    // Starts on the right whatever the target; the next SetAimTarget corrects the side.
    activeAnimAimWeaponReload = animAimWeaponReloadRight;
    unitSkeleton->ReplaceAllBodyPartsInAnimation(*activeAnimAimWeaponReload);
    unitSkeleton->GetSkeletonUpdater()->SetHasVariableSortingOrder(true);
}

void V_UnitSkeleton_Composite_WeaponReload::SetAnims(const UnitAnimPtr& right, const UnitAnimPtr& left) {
    animAimWeaponReloadRight = right->Clone();
    animAimWeaponReloadLeft = left->Clone();
    // Moves the active pointer from the old copy to the new one and shows it.
    SetActive();
}

void V_UnitSkeleton_Composite_WeaponReload::SetAimTarget(Engine::Vector3 target) {
    aimTargetPosition = target;
    Engine::Vector3 dir = (target - parentObject->GetPosition()).Normalized();
    if (!isReloading) {
        bool left = RigLayerAim::UsesSecondPair(dir);
        // With the left animation in use (false), a target to the right gives left = false; the
        // two are equal, so the right one is put on.
        if (left == usingSkeletonRight) {
            usingSkeletonRight = !left;
            activeAnimAimWeaponReload = left ? animAimWeaponReloadLeft : animAimWeaponReloadRight;
            unitSkeleton->ReplaceAllBodyPartsInAnimation(*activeAnimAimWeaponReload);
        }
    }
    int bonus = RigLayerAim::SortingBonus(dir, SORTING_BONUS);
    // The left animation is aimed with the opposite direction: (-1, 0) is passed on as (1, 0).
    Engine::Vector3 v = usingSkeletonRight ? dir : UnitAnim::ApplyRotationToVector(dir, 180.0f);
    activeAnimAimWeaponReload->ApplyAimDir(v, positionOffset, bonus);
}

void V_UnitSkeleton_Composite_WeaponReload::Reload(Engine::Vector3 target, std::function<void()> onReloadCompleted) {
    // Must precede the flag below, which would stop the side from following this target.
    SetAimTarget(target);
    isReloading = true;
    activeAnimAimWeaponReload->ResetAnims();
    if (!activeAnimAimWeaponReload->anims.empty()) {
        reloadCompleted = std::move(onReloadCompleted);
        activeAnimAimWeaponReload->anims[0]->onAnimComplete = [this](V_Skeleton_Anim& track) {
            V_UnitSkeleton_Composite_WeaponReload* self = this;
            // Emptied before the call, so a completion that starts another reload can store its
            // own callback here.
            std::function<void()> done = std::exchange(reloadCompleted, nullptr);
            self->isReloading = false;
            track.onAnimComplete = nullptr;  // destroys this closure: only the copies are used below
            if (done) done();
        };
    }
    // Needed even when the side did not change, because the weapon layer can share this skeleton
    // and may have put its own animation on it.
    unitSkeleton->ReplaceAllBodyPartsInAnimation(*activeAnimAimWeaponReload);
}

}  // namespace V_AnimationSystem
