#pragma once
// The guest character: drives the skeleton of its child "Body" (whose renderer wears the guest
// material) and plays its idle animation facing down.

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/animation/UnitAnimType.h"
#include "game/animation/V_UnitAnimation.h"
#include "game/animation/V_UnitSkeleton.h"

class GuestHandler : public Engine::Component {
    ROLLFIRE_COMPONENT(GuestHandler)
public:
    // The guest sheet has a layout of its own, so its animations carry their own names.
    std::string idleAnimName = "Guest_dBareHands_Idle";

    std::shared_ptr<V_AnimationSystem::V_UnitSkeleton> unitSkeleton;
    std::unique_ptr<V_AnimationSystem::V_UnitAnimation> unitAnimation;
    std::shared_ptr<V_AnimationSystem::UnitAnimType> idleUnitAnimType;

    void OnStart() override;
    void OnUpdate() override;

    static void Register();
};
