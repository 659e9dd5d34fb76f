#pragma once
// Keeps a set of body parts of a skeleton showing the walking or the standing animation of a
// direction. The registry's own tracks go in, uncopied: every character showing the same animation
// in the same direction shares its frame position.

#include <memory>
#include <string>
#include <vector>

#include "game/animation/UnitAnimType.h"
#include "game/animation/V_UnitSkeleton.h"
#include "game/animation/objects/V_Object.h"

namespace V_AnimationSystem {

class V_UnitSkeleton_Composite_Walker : public V_ObjectSystem::V_IObjectPart {
public:
    V_UnitSkeleton_Composite_Walker(V_ObjectSystem::V_Object& parentObject, std::shared_ptr<V_UnitSkeleton> unitSkeleton,
                                    std::shared_ptr<UnitAnimType> walkAnimType, std::shared_ptr<UnitAnimType> idleAnimType,
                                    std::vector<std::string> replaceBodyPartArray);

    // Costs a same-object replacement when nothing changed.
    void UpdateBodyParts(bool isMoving, Engine::Vector3 dir);

private:
    [[maybe_unused]] V_ObjectSystem::V_Object* parentObject;
    std::shared_ptr<V_UnitSkeleton> unitSkeleton;
    std::shared_ptr<UnitAnimType> walkAnimType;
    std::shared_ptr<UnitAnimType> idleAnimType;
    std::vector<std::string> replaceBodyPartArray;
};

}  // namespace V_AnimationSystem
