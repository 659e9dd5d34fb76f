#pragma once
// Chooses the directional animation of an animation type from a direction (octants of 45 degrees)
// and starts it on a skeleton only when the type or the octant changed. UpdateAnim keeps each body
// part's frame index when only the direction changed.

#include <memory>
#include <vector>

#include "engine/core/Vector3.h"
#include "game/animation/UnitAnimType.h"
#include "game/animation/V_UnitSkeleton.h"

namespace V_AnimationSystem {

class V_UnitAnimation {
public:
    using UnitAnimPtr = std::shared_ptr<UnitAnim>;
    using UnitAnimTypePtr = std::shared_ptr<UnitAnimType>;
    using OnAnimComplete = V_UnitSkeleton::OnAnimComplete;
    using OnAnimTrigger = V_UnitSkeleton::OnAnimTrigger;
    using OnAnimInterrupted = V_UnitSkeleton::OnAnimInterrupted;
    using Action = std::function<void()>;

    static constexpr Engine::Vector3 vector3Down{0.0f, -1.0f, 0.0f};
    static constexpr Engine::Vector3 vector3Zero{0.0f, 0.0f, 0.0f};

    explicit V_UnitAnimation(V_UnitSkeleton& unitSkeleton) : unitSkeleton(&unitSkeleton) {}

    const UnitAnimPtr& GetActiveAnim() const { return activeAnim; }
    const UnitAnimTypePtr& GetActiveAnimType() const { return activeAnimType; }
    int GetActiveAngle() const { return activeAngle; }

    // Type forms start only on a change of type (or of octant, with a direction or an angle).
    void PlayAnim(const UnitAnimTypePtr& animType, float frameRateMod, OnAnimComplete onAnimComplete = nullptr,
                  OnAnimTrigger onAnimTrigger = nullptr, OnAnimInterrupted onAnimInterrupted = nullptr);
    void PlayAnim(const UnitAnimTypePtr& animType, Engine::Vector3 dir, float frameRateMod,
                  OnAnimComplete onAnimComplete = nullptr, OnAnimTrigger onAnimTrigger = nullptr,
                  OnAnimInterrupted onAnimInterrupted = nullptr);
    void PlayAnim(const UnitAnimTypePtr& animType, int angle, float frameRateMod, OnAnimComplete onAnimComplete = nullptr,
                  OnAnimTrigger onAnimTrigger = nullptr, OnAnimInterrupted onAnimInterrupted = nullptr);
    // Animation forms start when the animation is not the active one.
    void PlayAnim(const UnitAnimPtr& unitAnim);
    void PlayAnim(const UnitAnimPtr& unitAnim, const Action& onAnimComplete);
    void PlayAnim(const UnitAnimPtr& unitAnim, float frameRateMod, const Action& onAnimComplete);
    void PlayAnim(const UnitAnimPtr& unitAnim, float frameRateMod, OnAnimComplete onAnimComplete,
                  OnAnimTrigger onAnimTrigger, OnAnimInterrupted onAnimInterrupted);

    void PlayAnimForced(const UnitAnimTypePtr& animType, float frameRateMod, OnAnimComplete onAnimComplete = nullptr,
                        OnAnimTrigger onAnimTrigger = nullptr, OnAnimInterrupted onAnimInterrupted = nullptr);
    void PlayAnimForced(const UnitAnimTypePtr& animType, Engine::Vector3 dir, float frameRateMod,
                        OnAnimComplete onAnimComplete = nullptr, OnAnimTrigger onAnimTrigger = nullptr,
                        OnAnimInterrupted onAnimInterrupted = nullptr);
    void PlayAnimForced(const UnitAnimTypePtr& animType, int angle, float frameRateMod,
                        OnAnimComplete onAnimComplete = nullptr, OnAnimTrigger onAnimTrigger = nullptr,
                        OnAnimInterrupted onAnimInterrupted = nullptr);
    void PlayAnimForced(const UnitAnimPtr& unitAnim, float frameRateMod, OnAnimComplete onAnimComplete,
                        OnAnimTrigger onAnimTrigger, OnAnimInterrupted onAnimInterrupted);
    void PlayAnimForced(const UnitAnimPtr& unitAnim, float frameRateMod, const Action& onAnimComplete);

    void UpdateAnim(const UnitAnimTypePtr& animType, int angle, float frameRateMod, OnAnimComplete onAnimComplete,
                    OnAnimTrigger onAnimTrigger, OnAnimInterrupted onAnimInterrupted);
    void UpdateAnim(const UnitAnimTypePtr& animType, Engine::Vector3 dir, float frameRateMod,
                    OnAnimComplete onAnimComplete, OnAnimTrigger onAnimTrigger, OnAnimInterrupted onAnimInterrupted);
    void UpdateAnim(const UnitAnimTypePtr& animType, float frameRateMod, OnAnimComplete onAnimComplete,
                    OnAnimTrigger onAnimTrigger, OnAnimInterrupted onAnimInterrupted);
    // Keeps the skeleton's stored callbacks when only the direction changes.
    void UpdateAnim(const UnitAnimTypePtr& animType, int angle, float frameRateMod);
    void UpdateAnim(const UnitAnimTypePtr& animType, Engine::Vector3 dir, float frameRateMod);

    // Has the skeleton make the players of every direction of `animType` at this rate now (once per
    // type), so that playing it later allocates nothing; the first play of a type does this itself.
    void PrepareType(const UnitAnimTypePtr& animType, float frameRateMod);

    void PlayAnimIdleIfOnCompleteMatches(Engine::Vector3 dir, const OnAnimComplete& onAnimComplete,
                                         const UnitAnimTypePtr& idleAnimType);
    void ClearOnAnimInterruptedIfMatches(const OnAnimInterrupted& onAnimInterrupted) {
        unitSkeleton->ClearOnAnimInterruptedIfMatches(onAnimInterrupted);
    }

    // Octant index 0..8 of a direction: 45-degree sectors from +x, ties to the even octant; the zero
    // vector counts as down.
    static int GetAngleFromVector(Engine::Vector3 dir);
    // The same rounding of an angle in degrees (0..360) divided by 45.
    static int OctantFromDegrees(double degrees);
    // The same with 22-degree sectors, 0..16.
    static int GetDeepAngleFromVector(Engine::Vector3 dir);

private:
    void Start(const UnitAnimTypePtr& animType, int angle, float frameRateMod, OnAnimComplete onAnimComplete,
               OnAnimTrigger onAnimTrigger, OnAnimInterrupted onAnimInterrupted);

    V_UnitSkeleton* unitSkeleton;
    // Types whose every direction the skeleton has a player for (see V_UnitSkeleton::PrepareAnim).
    std::vector<UnitAnimTypePtr> preparedTypes;
    UnitAnimPtr activeAnim;
    UnitAnimTypePtr activeAnimType;
    int activeAngle = 0;
};

}  // namespace V_AnimationSystem
