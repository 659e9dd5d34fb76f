#pragma once
// The walking rig: a bare-handed character whose whole-body animations come from animation types
// chosen by direction. It draws into the mesh filter of its child "Body" and steps its skeleton with
// the scaled frame time while enabled.

#include <functional>
#include <memory>

#include "engine/scene/Component.h"
#include "game/animation/V_UnitAnimation.h"
#include "game/animation/V_UnitSkeleton.h"
#include "game/animation/rigs/AnimatedWalker.h"
#include "game/animation/rigs/ICharacterAnims.h"

class Character_Base : public Engine::Component, public ICharacterAnims {
    ROLLFIRE_COMPONENT(Character_Base)
public:
    using HitAction = std::function<void(Engine::Vector3 position)>;

    void OnCreate() override;
    void OnUpdate() override;

    void PlayIdleAnim() override;
    void PlayMoveAnim(Engine::Vector3 moveDir) override;
    V_AnimationSystem::V_UnitAnimation* GetUnitAnimation() override { return unitAnimation.get(); }
    Engine::Vector3 GetPosition() const;
    void RefreshBodySkeletonMesh();

    void PlayJumpAnim(Engine::Vector3 moveDir);
    // onHit gets the right hand's position for "HIT" and the left hand's for any other trigger.
    void PlayPunchAnimation(Engine::Vector3 dir, HitAction onHit, std::function<void()> onAnimComplete, float frameRateMod);
    // onHit gets the left foot's position for "HIT" and the right foot's for any other trigger.
    void PlayKickAnimation(Engine::Vector3 dir, HitAction onHit, std::function<void()> onAnimComplete);
    bool IsPlayingPunchAnimation() const;
    bool IsPlayingKickAnimation() const;
    void PlayDodgeAnimation(Engine::Vector3 dir);
    void PlayWebZipShootAnimation(Engine::Vector3 dir);
    void PlayWebZipFlyingAnimation(Engine::Vector3 dir);
    void PlaySlidingAnimation(Engine::Vector3 dir);
    void PlayWinAnimation();
    Engine::Vector3 GetHandLPosition() const;
    Engine::Vector3 GetHandRPosition() const;

    V_AnimationSystem::V_UnitSkeleton* GetUnitSkeleton() { return unitSkeleton.get(); }

private:
    using TypePtr = std::shared_ptr<V_AnimationSystem::UnitAnimType>;

    void PlayStrike(const TypePtr& type, Engine::Vector3 dir, const char* hitPart, const char* otherPart, HitAction onHit,
                    std::function<void()> onAnimComplete);
    bool IsPlayingType(const char* typeName) const;
    // The registry's type of that name, looked up once (the punch, kick and roll play often).
    const TypePtr& StrikeType(TypePtr& cache, const char* typeName);

    std::shared_ptr<V_AnimationSystem::V_UnitSkeleton> unitSkeleton;
    std::unique_ptr<V_AnimationSystem::V_UnitAnimation> unitAnimation;
    std::unique_ptr<AnimatedWalker> animatedWalker;
    Engine::Transform* body = nullptr;

    // The strike playing now; its callbacks are made once and read these, so a strike allocates nothing.
    HitAction strikeHit;
    std::function<void()> strikeComplete;
    const char* strikeHitPart = "";
    const char* strikeOtherPart = "";
    V_AnimationSystem::V_UnitSkeleton::OnAnimTrigger strikeTrigger;
    V_AnimationSystem::V_UnitSkeleton::OnAnimComplete strikeDone;
    TypePtr punchType;
    TypePtr kickType;
    TypePtr rollType;
};
