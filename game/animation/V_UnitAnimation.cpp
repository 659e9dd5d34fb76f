/*
 * Chooses which directional animation a unit's skeleton plays, and records the active type,
 * animation and angle so that repeated requests can be skipped. Directions become octant numbers,
 * and a request that begins a new type ends in Start. PlayAnim skips what is already active,
 * PlayAnimForced restarts regardless, and UpdateAnim hands a changed angle of the running type to
 * PlayAnimContinueFrames.
 */
#include "game/animation/V_UnitAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"

namespace V_AnimationSystem {
namespace {
// Degrees 0..360 from +x, computed in double from the single-precision constant widened.
double DegreesOf(Engine::Vector3 dir) {
    // A zero vector has no direction, and atan2(0, 0) would give 0 degrees, the same as facing +x.
    if (dir.x == 0.0f && dir.y == 0.0f) dir = V_UnitAnimation::vector3Down;
    double angle = std::atan2(static_cast<double>(dir.y), static_cast<double>(dir.x)) * 57.295780181884766;
    // atan2 gives -180 to 180: for (0, -1) it is about -90, which becomes about 270.
    if (angle < 0.0) angle += 360.0;
    return angle;
}

V_UnitSkeleton::OnAnimComplete Wrap(const V_UnitAnimation::Action& action) {
    // An empty action stays an empty callback; a wrapper around it would look set and then call
    // nothing valid.
    if (!action) return nullptr;
    return [action](const std::shared_ptr<UnitAnim>&) { action(); };
}
}  // namespace

// Ties go to the even octant: 22.5 degrees gives 0 and 67.5 gives 2. Over 0 to 360 the result runs
// from 0 to 8, since 350 / 45 is about 7.8 and rounds up; 8 and 0 compare as different angles.
int V_UnitAnimation::OctantFromDegrees(double degrees) { return static_cast<int>(Engine::MathUtil::RoundHalfEven(degrees / 45.0)); }

int V_UnitAnimation::GetAngleFromVector(Engine::Vector3 dir) { return OctantFromDegrees(DegreesOf(dir)); }

// Gives 0 to 16 over the full circle: 90 degrees gives 4 (from 4.09) and 180 gives 8 (from 8.18).
int V_UnitAnimation::GetDeepAngleFromVector(Engine::Vector3 dir) {
    return static_cast<int>(Engine::MathUtil::RoundHalfEven(DegreesOf(dir) / 22.0));
}

void V_UnitAnimation::Start(const UnitAnimTypePtr& animType, int angle, float frameRateMod, OnAnimComplete complete,
                            OnAnimTrigger trigger, OnAnimInterrupted interrupted) {
    // The first play of a type readies all its directions: turning later allocates nothing.
    PrepareType(animType, frameRateMod);
    // Recorded before the skeleton starts, so a callback run inside PlayAnim sees the new state,
    // and a play it requests is not overwritten afterwards. A null type records and plays a null
    // animation.
    activeAnimType = animType;
    activeAngle = angle;
    activeAnim = animType ? animType->GetUnitAnim(angle) : nullptr;
    unitSkeleton->PlayAnim(activeAnim, frameRateMod, std::move(complete), std::move(trigger), std::move(interrupted));
}

void V_UnitAnimation::PrepareType(const UnitAnimTypePtr& animType, float frameRateMod) {
    // A type is readied once, with the rate of its first play; later plays return here whatever
    // their rate.
    if (!animType || std::find(preparedTypes.begin(), preparedTypes.end(), animType) != preparedTypes.end()) return;
    preparedTypes.push_back(animType);
    for (int dir = 0; dir < UnitAnim::ANIM_DIR_COUNT; ++dir)
        unitSkeleton->PrepareAnim(animType->GetUnitAnim(static_cast<UnitAnim::AnimDir>(dir)), frameRateMod);
}

void V_UnitAnimation::PlayAnim(const UnitAnimTypePtr& animType, float frameRateMod, OnAnimComplete complete,
                               OnAnimTrigger trigger, OnAnimInterrupted interrupted) {
    // When the type is already active, the new rate and callbacks are dropped. Otherwise the last
    // angle is kept.
    if (activeAnimType != animType) Start(animType, activeAngle, frameRateMod, complete, trigger, interrupted);
}

void V_UnitAnimation::PlayAnim(const UnitAnimTypePtr& animType, Engine::Vector3 dir, float frameRateMod,
                               OnAnimComplete complete, OnAnimTrigger trigger, OnAnimInterrupted interrupted) {
    PlayAnim(animType, GetAngleFromVector(dir), frameRateMod, complete, trigger, interrupted);
}

void V_UnitAnimation::PlayAnim(const UnitAnimTypePtr& animType, int angle, float frameRateMod, OnAnimComplete complete,
                               OnAnimTrigger trigger, OnAnimInterrupted interrupted) {
    // A new angle alone is enough to go through Start again, where UpdateAnim would continue the
    // frames.
    if (activeAnimType == animType && activeAngle == angle) return;
    Start(animType, angle, frameRateMod, complete, trigger, interrupted);
}

void V_UnitAnimation::PlayAnim(const UnitAnimPtr& unitAnim) {
    // Compares the animation itself, so it also skips one that a typed play has already chosen.
    if (activeAnim != unitAnim) PlayAnimForced(unitAnim, 1.0f, nullptr, nullptr, nullptr);
}

void V_UnitAnimation::PlayAnim(const UnitAnimPtr& unitAnim, const Action& complete) { PlayAnim(unitAnim, 1.0f, complete); }

void V_UnitAnimation::PlayAnim(const UnitAnimPtr& unitAnim, float frameRateMod, const Action& complete) {
    OnAnimComplete wrapped = Wrap(complete);
    if (activeAnim != unitAnim) PlayAnimForced(unitAnim, frameRateMod, wrapped, nullptr, nullptr);
}

void V_UnitAnimation::PlayAnim(const UnitAnimPtr& unitAnim, float frameRateMod, OnAnimComplete complete,
                               OnAnimTrigger trigger, OnAnimInterrupted interrupted) {
    if (activeAnim != unitAnim) PlayAnimForced(unitAnim, frameRateMod, complete, trigger, interrupted);
}

void V_UnitAnimation::PlayAnimForced(const UnitAnimTypePtr& animType, float frameRateMod, OnAnimComplete complete,
                                     OnAnimTrigger trigger, OnAnimInterrupted interrupted) {
    Start(animType, activeAngle, frameRateMod, complete, trigger, interrupted);
}

void V_UnitAnimation::PlayAnimForced(const UnitAnimTypePtr& animType, Engine::Vector3 dir, float frameRateMod,
                                     OnAnimComplete complete, OnAnimTrigger trigger, OnAnimInterrupted interrupted) {
    Start(animType, GetAngleFromVector(dir), frameRateMod, complete, trigger, interrupted);
}

void V_UnitAnimation::PlayAnimForced(const UnitAnimTypePtr& animType, int angle, float frameRateMod,
                                     OnAnimComplete complete, OnAnimTrigger trigger, OnAnimInterrupted interrupted) {
    Start(animType, angle, frameRateMod, complete, trigger, interrupted);
}

void V_UnitAnimation::PlayAnimForced(const UnitAnimPtr& unitAnim, float frameRateMod, OnAnimComplete complete,
                                     OnAnimTrigger trigger, OnAnimInterrupted interrupted) {
    // With the type cleared, the next PlayAnim or UpdateAnim for a type goes through Start.
    // activeAngle is kept, so a typed play without a direction still uses the last one.
    activeAnimType = nullptr;
    activeAnim = unitAnim;
    unitSkeleton->PlayAnim(unitAnim, frameRateMod, std::move(complete), std::move(trigger), std::move(interrupted));
}

void V_UnitAnimation::PlayAnimForced(const UnitAnimPtr& unitAnim, float frameRateMod, const Action& complete) {
    PlayAnimForced(unitAnim, frameRateMod, Wrap(complete), nullptr, nullptr);
}

// With a type active at angle 0, asking for angle 1 swaps in that direction's animation; asking
// for 1 again returns early and drops the callbacks passed.
void V_UnitAnimation::UpdateAnim(const UnitAnimTypePtr& animType, int angle, float frameRateMod, OnAnimComplete complete,
                                 OnAnimTrigger trigger, OnAnimInterrupted interrupted) {
    if (activeAnimType != animType) {
        Start(animType, angle, frameRateMod, complete, trigger, interrupted);
        return;
    }
    if (activeAngle == angle) return;
    activeAngle = angle;
    activeAnim = animType ? animType->GetUnitAnim(angle) : nullptr;
    unitSkeleton->PlayAnimContinueFrames(activeAnim, frameRateMod, std::move(complete), std::move(trigger),
                                         std::move(interrupted));
}

void V_UnitAnimation::UpdateAnim(const UnitAnimTypePtr& animType, Engine::Vector3 dir, float frameRateMod,
                                 OnAnimComplete complete, OnAnimTrigger trigger, OnAnimInterrupted interrupted) {
    UpdateAnim(animType, GetAngleFromVector(dir), frameRateMod, complete, trigger, interrupted);
}

void V_UnitAnimation::UpdateAnim(const UnitAnimTypePtr& animType, float frameRateMod, OnAnimComplete complete,
                                 OnAnimTrigger trigger, OnAnimInterrupted interrupted) {
    // Passing the active angle makes the same type return early, so this form acts only on a
    // change of type.
    UpdateAnim(animType, activeAngle, frameRateMod, complete, trigger, interrupted);
}

// Supplies no callbacks: a new type starts with empty ones, and a turn uses the shorter
// PlayAnimContinueFrames.
void V_UnitAnimation::UpdateAnim(const UnitAnimTypePtr& animType, int angle, float frameRateMod) {
    if (activeAnimType != animType) {
        Start(animType, angle, frameRateMod, nullptr, nullptr, nullptr);
        return;
    }
    if (activeAngle == angle) return;
    activeAngle = angle;
    activeAnim = animType ? animType->GetUnitAnim(angle) : nullptr;
    unitSkeleton->PlayAnimContinueFrames(activeAnim, frameRateMod);
}

void V_UnitAnimation::UpdateAnim(const UnitAnimTypePtr& animType, Engine::Vector3 dir, float frameRateMod) {
    UpdateAnim(animType, GetAngleFromVector(dir), frameRateMod);
}

// The active fields change only when the skeleton returns true; otherwise they go on describing
// what was active before. They are written after the call, unlike in Start, because its answer is
// needed first.
void V_UnitAnimation::PlayAnimIdleIfOnCompleteMatches(Engine::Vector3 dir, const OnAnimComplete& complete,
                                                      const UnitAnimTypePtr& idleAnimType) {
    int k = GetAngleFromVector(dir);
    UnitAnimPtr anim = idleAnimType ? idleAnimType->GetUnitAnim(k) : nullptr;
    if (unitSkeleton->PlayAnimIfOnCompleteMatches(anim, complete)) {
        activeAnimType = idleAnimType;
        activeAnim = anim;
        activeAngle = k;
    }
}

}  // namespace V_AnimationSystem
