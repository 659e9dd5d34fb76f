#pragma once
// Chooses between the standing and the walking animation type from a move vector; standing faces the
// last direction walked.

#include <memory>

#include "engine/core/Vector3.h"
#include "game/animation/V_UnitAnimation.h"

class AnimatedWalker {
public:
    // Starts standing, facing down.
    AnimatedWalker(V_AnimationSystem::V_UnitAnimation& unitAnimation, std::shared_ptr<V_AnimationSystem::UnitAnimType> idleAnimType,
                   std::shared_ptr<V_AnimationSystem::UnitAnimType> walkAnimType, float idleFrameRate, float walkFrameRate);

    // Called every frame; starts an animation only on a change of type or octant.
    void SetMoveVector(Engine::Vector3 moveVector);
    Engine::Vector3 GetLastMoveVector() const { return lastMoveVector; }

private:
    Engine::Vector3 lastMoveVector{0.0f, -1.0f, 0.0f};
    V_AnimationSystem::V_UnitAnimation* unitAnimation;
    std::shared_ptr<V_AnimationSystem::UnitAnimType> idleAnimType;
    std::shared_ptr<V_AnimationSystem::UnitAnimType> walkAnimType;
    float idleFrameRate;
    float walkFrameRate;
};
