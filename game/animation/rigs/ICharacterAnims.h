#pragma once
// The walking-animation side of a character rig, as movement code drives it.

#include "engine/core/Vector3.h"
#include "game/animation/V_UnitAnimation.h"

class ICharacterAnims {
public:
    virtual ~ICharacterAnims() = default;
    virtual void PlayIdleAnim() = 0;
    // A zero vector means stand.
    virtual void PlayMoveAnim(Engine::Vector3 animDir) = 0;
    virtual V_AnimationSystem::V_UnitAnimation* GetUnitAnimation() = 0;
};
