#pragma once
// The aiming rules the weapon, reload and invert layers share: which side a direction belongs to,
// and the sorting bonus that puts the weapon in front of the body or, aiming upwards, behind it.

#include "engine/core/Vector3.h"
#include "game/animation/UnitAnim.h"

namespace V_AnimationSystem::RigLayerAim {

// Left, down-left and up-left use the second (left or inverted) animation pair.
inline bool UsesSecondPair(Engine::Vector3 dir) {
    UnitAnim::AnimDir d = UnitAnim::GetAnimDirFromVector(dir);
    return d == UnitAnim::AnimDir::Left || d == UnitAnim::AnimDir::DownLeft || d == UnitAnim::AnimDir::UpLeft;
}

// -magnitude when the direction counts as up in four directions, else +magnitude.
inline int SortingBonus(Engine::Vector3 dir, int magnitude) {
    return UnitAnim::GetAnimDirFromVectorLimit4Directions(dir) == UnitAnim::AnimDir::Up ? -magnitude : magnitude;
}

}  // namespace V_AnimationSystem::RigLayerAim
