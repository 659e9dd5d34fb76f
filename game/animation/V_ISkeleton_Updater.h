#pragma once
// The track player of a skeleton, as the skeleton and the rig layers use it.

#include <memory>
#include <string>
#include <vector>

#include "game/animation/V_Skeleton_Anim.h"

namespace V_AnimationSystem {

class V_ISkeleton_Updater {
public:
    using AnimPtr = std::shared_ptr<V_Skeleton_Anim>;
    virtual ~V_ISkeleton_Updater() = default;

    // True when every track has looped (or there are none).
    virtual bool Update(float deltaTime) = 0;
    virtual void Refresh() = 0;
    virtual void SetHasVariableSortingOrder(bool set) = 0;
    virtual const std::vector<AnimPtr>& GetAnims() const = 0;
    virtual AnimPtr GetAnimWithBodyPartName(const std::string& bodyPartName) const = 0;
    virtual bool TryReplaceAnimOnBodyPart(const std::string& bodyPartName, const AnimPtr& anim) = 0;
    virtual void RemoveAnimBodyPart(const std::string& bodyPartName) = 0;
    virtual void AddAnim(const AnimPtr& skeletonAnim) = 0;
};

}  // namespace V_AnimationSystem
