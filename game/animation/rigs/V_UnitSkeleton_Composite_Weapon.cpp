/*
 * Keeps one aim and shoot pair active, turns both to the target and swaps them on the skeleton as
 * shots start and end. SetActive or SetAnims must run before SetAimTarget or Shoot, because the
 * constructor leaves the active pair empty.
 */
#include "game/animation/rigs/V_UnitSkeleton_Composite_Weapon.h"

#include <utility>

#include "game/animation/rigs/RigLayerAim.h"

namespace V_AnimationSystem {

V_UnitSkeleton_Composite_Weapon::V_UnitSkeleton_Composite_Weapon(
    V_ObjectSystem::V_Object& parentObject, std::shared_ptr<V_UnitSkeleton> unitSkeleton,
    const UnitAnimPtr& aimRight, const UnitAnimPtr& aimLeft, const UnitAnimPtr& shootRight, const UnitAnimPtr& shootLeft)
    : parentObject(&parentObject),
      unitSkeleton(std::move(unitSkeleton)),
      animAimWeaponRight(aimRight->CloneDeep()),
      animAimWeaponLeft(aimLeft->CloneDeep()),
      animShootWeaponRight(shootRight->CloneDeep()),
      animShootWeaponLeft(shootLeft->CloneDeep()) {}

// Switches the pointers only; the caller still has to put the new animation on the skeleton.
void V_UnitSkeleton_Composite_Weapon::UseSide(bool right) {
    usingSkeletonRight = right;
    activeAnimAimWeapon = right ? animAimWeaponRight : animAimWeaponLeft;
    activeAnimShootWeapon = right ? animShootWeaponRight : animShootWeaponLeft;
}

void V_UnitSkeleton_Composite_Weapon::SetActive() {
    UseSide(true);
    unitSkeleton->ReplaceAllBodyPartsInAnimation(*activeAnimAimWeapon);
    // SetAimTarget changes the sorting bonus with the direction, so the order cannot be treated as
    // fixed.
    unitSkeleton->GetSkeletonUpdater()->SetHasVariableSortingOrder(true);
    isShooting = false;
}

void V_UnitSkeleton_Composite_Weapon::SetAnims(const UnitAnimPtr& aimRight, const UnitAnimPtr& aimLeft,
                                               const UnitAnimPtr& shootRight, const UnitAnimPtr& shootLeft) {
    animAimWeaponRight = aimRight->CloneDeep();
    animAimWeaponLeft = aimLeft->CloneDeep();
    animShootWeaponRight = shootRight->CloneDeep();
    animShootWeaponLeft = shootLeft->CloneDeep();
    // Until this runs the active pointers still hold the old copies.
    SetActive();
}

void V_UnitSkeleton_Composite_Weapon::SetAimTarget(Engine::Vector3 target) {
    aimTargetPosition = target;
    Engine::Vector3 dir = (target - parentObject->GetPosition()).Normalized();
    if (!isShooting) {
        bool left = RigLayerAim::UsesSecondPair(dir);
        // Equal flags mean the wrong side is showing: a target to the left (true) while the right
        // pair is in use (true) switches to the left pair.
        if (left == usingSkeletonRight) {
            UseSide(!left);
            unitSkeleton->ReplaceAllBodyPartsInAnimation(*activeAnimAimWeapon);
        }
    }
    int bonus = RigLayerAim::SortingBonus(dir, SORTING_BONUS);
    // For the left pair a direction of (-1, 0) becomes (1, 0). The test uses the pair in use, not
    // the target's side, so it stays right when a shot holds the side.
    Engine::Vector3 v = usingSkeletonRight ? dir : UnitAnim::ApplyRotationToVector(dir, 180.0f);
    // Both are turned, so the angle already fits when a shot starts or ends, and aiming goes on
    // during a shot.
    activeAnimAimWeapon->ApplyAimDir(v, positionOffset, bonus);
    activeAnimShootWeapon->ApplyAimDir(v, positionOffset, bonus);
}

void V_UnitSkeleton_Composite_Weapon::Shoot(Engine::Vector3 shootTargetPosition, std::function<void()> onShootCompleted) {
    // Aims before isShooting is set, while the side may still change.
    SetAimTarget(shootTargetPosition);
    activeAnimShootWeapon->ResetAnims();
    if (!activeAnimShootWeapon->anims.empty()) {
        shootCompleted = std::move(onShootCompleted);
        activeAnimShootWeapon->anims[0]->onAnimComplete = [this](V_Skeleton_Anim& track) {
            // Copies first: clearing the callback destroys this closure.
            V_UnitSkeleton_Composite_Weapon* self = this;
            std::function<void()> done = std::exchange(shootCompleted, nullptr);
            track.onAnimComplete = nullptr;
            self->isShooting = false;
            self->unitSkeleton->ReplaceAllBodyPartsInAnimation(*self->activeAnimAimWeapon);
            // Called last, so a completion that starts another shot does not have its state
            // overwritten here.
            if (done) done();
        };
    }
    unitSkeleton->ReplaceAllBodyPartsInAnimation(*activeAnimShootWeapon);
    isShooting = true;
}

void V_UnitSkeleton_Composite_Weapon::StopShooting() {
    activeAnimShootWeapon->ResetAnims();
    unitSkeleton->ReplaceAllBodyPartsInAnimation(*activeAnimShootWeapon);
    isShooting = false;
    // SetActive falls back to the right pair; aiming again at the stored target restores the
    // proper side and angle. The flag must be cleared first, or the side could not change.
    SetActive();
    SetAimTarget(aimTargetPosition);
}

}  // namespace V_AnimationSystem
