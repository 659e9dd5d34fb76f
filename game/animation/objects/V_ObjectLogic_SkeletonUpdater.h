/*
 * Lets a V_Object drive a skeleton: the object's Update reaches the skeleton through this logic,
 * and the object's DestroySelf reaches it through V_IDestroySelf.
 */
#pragma once
// The active logic that steps a skeleton with its object's time.

#include <memory>

#include "game/animation/V_UnitSkeleton.h"
#include "game/animation/objects/V_ObjectInterfaces.h"

namespace V_ObjectSystem {

class V_ObjectLogic_SkeletonUpdater : public V_IObjectActiveLogic, public V_IDestroySelf {
public:
    // Shares ownership of the skeleton, which must not be null because it is used unchecked.
    explicit V_ObjectLogic_SkeletonUpdater(std::shared_ptr<V_AnimationSystem::V_UnitSkeleton> skeleton)
        : skeleton(std::move(skeleton)) {}

    void Update(float deltaTime) override;
    // Both super-logic calls end in Update, so the active flag still decides whether the skeleton
    // moves.
    void UpdateAsSuperLogicActive(float deltaTime) { Update(deltaTime); }
    void UpdateAsSuperLogicInactive(float deltaTime) { Update(deltaTime); }
    // Destroys the skeleton's mesh.
    void DestroySelf() override { skeleton->DestroySelf(); }
    void SetUseUnscaledDeltaTime(bool set) { useUnscaledDeltaTime = set; }
    void SetActive(bool set) { active = set; }

private:
    bool active = true;
    std::shared_ptr<V_AnimationSystem::V_UnitSkeleton> skeleton;
    bool useUnscaledDeltaTime = false;
};

}  // namespace V_ObjectSystem
