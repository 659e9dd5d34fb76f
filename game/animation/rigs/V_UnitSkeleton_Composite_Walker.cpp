/*
 * Chooses the walk or idle type by the moving flag, asks it for the animation of the direction and
 * puts that on the listed body parts. Nothing is remembered between calls, so the caller must call
 * again when the movement state or the direction changes.
 */
#include "game/animation/rigs/V_UnitSkeleton_Composite_Walker.h"

namespace V_AnimationSystem {

V_UnitSkeleton_Composite_Walker::V_UnitSkeleton_Composite_Walker(V_ObjectSystem::V_Object& parentObject,
                                                                 std::shared_ptr<V_UnitSkeleton> unitSkeleton,
                                                                 std::shared_ptr<UnitAnimType> walkAnimType,
                                                                 std::shared_ptr<UnitAnimType> idleAnimType,
                                                                 std::vector<std::string> replaceBodyPartArray)
    : parentObject(&parentObject),
      unitSkeleton(std::move(unitSkeleton)),
      walkAnimType(std::move(walkAnimType)),
      idleAnimType(std::move(idleAnimType)),
      replaceBodyPartArray(std::move(replaceBodyPartArray)) {}

void V_UnitSkeleton_Composite_Walker::UpdateBodyParts(bool isMoving, Engine::Vector3 dir) {
    const std::shared_ptr<UnitAnimType>& type = isMoving ? walkAnimType : idleAnimType;
    // With no type for this state, or no animation for the direction, the body parts keep what
    // they were showing.
    if (!type) return;
    if (const std::shared_ptr<UnitAnim>& anim = type->GetUnitAnim(dir))
        unitSkeleton->ReplaceBodyPartSkeletonAnim(*anim, replaceBodyPartArray);
}

}  // namespace V_AnimationSystem
