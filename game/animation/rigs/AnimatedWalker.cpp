/*
 * Turns a move vector into a walking or standing animation, remembering the last non-zero
 * direction for standing. The V_UnitAnimation is held by plain pointer and must outlive the
 * walker.
 */
#include "game/animation/rigs/AnimatedWalker.h"

AnimatedWalker::AnimatedWalker(V_AnimationSystem::V_UnitAnimation& unitAnimation,
                               std::shared_ptr<V_AnimationSystem::UnitAnimType> idleAnimType,
                               std::shared_ptr<V_AnimationSystem::UnitAnimType> walkAnimType, float idleFrameRate,
                               float walkFrameRate)
    : unitAnimation(&unitAnimation),
      idleAnimType(std::move(idleAnimType)),
      walkAnimType(std::move(walkAnimType)),
      idleFrameRate(idleFrameRate),
      walkFrameRate(walkFrameRate) {
    // The parameter of the same name has been moved from and is null, hence the member through
    // this.
    this->unitAnimation->PlayAnim(this->idleAnimType, Engine::Vector3{0.0f, -1.0f, 0.0f}, idleFrameRate);
}

void AnimatedWalker::SetMoveVector(Engine::Vector3 moveVector) {
    if (moveVector == Engine::Vector3{}) {
        unitAnimation->PlayAnim(idleAnimType, lastMoveVector, idleFrameRate);
        return;
    }
    // Stored only for a non-zero vector, so stopping never loses the facing.
    lastMoveVector = moveVector;
    unitAnimation->PlayAnim(walkAnimType, moveVector, walkFrameRate);
}
