/*
 * Aims and shoots with a normal and an inverted pair of animations, one of which is active at a
 * time. SetAimTarget picks the pair from the direction and turns both its animations; Shoot shows
 * the shoot animation until its first track completes, then the aim animation returns. SetActive
 * must come first, because the constructor leaves the active pointers empty.
 */
#include "game/animation/rigs/V_UnitSkeleton_Composite_WeaponInvert.h"

#include "game/animation/rigs/RigLayerAim.h"

namespace V_AnimationSystem {
namespace {
const Engine::Vector3 POSITION_OFFSET{0.0f, -2.0f, 0.0f};
}  // namespace

V_UnitSkeleton_Composite_WeaponInvert::V_UnitSkeleton_Composite_WeaponInvert(
    V_ObjectSystem::V_Object& parentObject, std::shared_ptr<V_UnitSkeleton> unitSkeleton, const UnitAnimPtr& aimRight,
    const UnitAnimPtr& aimRightInvertV, const UnitAnimPtr& shootRight, const UnitAnimPtr& shootRightInvertV)
    : parentObject(&parentObject),
      unitSkeleton(std::move(unitSkeleton)),
      animAimWeaponRight(aimRight->Clone()),
      animAimWeaponRightInvertV(aimRightInvertV->Clone()),
      animShootWeaponRight(shootRight->Clone()),
      animShootWeaponRightInvertV(shootRightInvertV->Clone()) {}

// Changes which pair is active without touching the skeleton, so callers replace the body parts
// themselves.
void V_UnitSkeleton_Composite_WeaponInvert::UseSide(bool normal) {
    usingSkeletonNormal = normal;
    activeAnimAimWeaponRight = normal ? animAimWeaponRight : animAimWeaponRightInvertV;
    activeAnimShootWeaponRight = normal ? animShootWeaponRight : animShootWeaponRightInvertV;
}

void V_UnitSkeleton_Composite_WeaponInvert::SetActive() {
    UseSide(true);
    unitSkeleton->ReplaceAllBodyPartsInAnimation(*activeAnimAimWeaponRight);
    unitSkeleton->GetSkeletonUpdater()->SetHasVariableSortingOrder(true);
}

void V_UnitSkeleton_Composite_WeaponInvert::SetAimTarget(Engine::Vector3 target) {
    aimTargetPosition = target;
    Engine::Vector3 dir = (target - parentObject->GetPosition()).Normalized();
    // The pair is held while a shot plays, so the animation on the skeleton stays the one being
    // turned.
    if (!isShooting) {
        bool inverted = RigLayerAim::UsesSecondPair(dir);
        // Equal flags call for a switch: a target to the left gives inverted = true, and if the
        // normal pair is in use (true) the inverted one takes over.
        if (inverted == usingSkeletonNormal) {
            UseSide(!inverted);
            unitSkeleton->ReplaceAllBodyPartsInAnimation(*activeAnimAimWeaponRight);
        }
    }
    // Aiming up gives -1000, any other of the four directions +1000.
    int bonus = RigLayerAim::SortingBonus(dir, SORTING_BONUS);
    activeAnimAimWeaponRight->ApplyAimDir(dir, POSITION_OFFSET, bonus);
    activeAnimShootWeaponRight->ApplyAimDir(dir, POSITION_OFFSET, bonus);
}

void V_UnitSkeleton_Composite_WeaponInvert::Shoot(Engine::Vector3 shootTargetPosition, std::function<void()> onShootCompleted) {
    // Runs before isShooting is set, so this shot can still pick its pair.
    SetAimTarget(shootTargetPosition);
    activeAnimShootWeaponRight->ResetAnims();
    if (!activeAnimShootWeaponRight->anims.empty()) {
        activeAnimShootWeaponRight->anims[0]->onAnimComplete = [this, onShootCompleted](V_Skeleton_Anim&) {
            isShooting = false;
            unitSkeleton->ReplaceAllBodyPartsInAnimation(*activeAnimAimWeaponRight);
            if (onShootCompleted) onShootCompleted();
        };
    }
    unitSkeleton->ReplaceAllBodyPartsInAnimation(*activeAnimShootWeaponRight);
    isShooting = true;
}

}  // namespace V_AnimationSystem
