#pragma once
// Aim help for thumbs and sticks: the assist bends a raw aim direction towards the nearest target in
// a cone around it (strength 0 off, 1 low, 2 high), and the line-of-fire test that auto-fire uses.
// Both the pointer/touch aim and the gamepad aim call the same functions.

#include "engine/core/Vector3.h"

namespace AimAssist {

// Targets farther than this are never helped towards.
inline constexpr float RANGE = 120.0f;
// The cone's half angle and the share of the angle to the target that is taken away, by strength.
inline constexpr float CONE_DEGREES[] = {0.0f, 10.0f, 22.0f};
inline constexpr float BEND_SHARE[] = {0.0f, 0.5f, 0.9f};
// How far auto-fire reaches along the aim.
inline constexpr float AUTO_FIRE_RANGE = 120.0f;

// The assisted direction (unit length): `rawDir` turned towards the target of the smallest angle
// within the strength's cone, in range and in sight from `origin`; `rawDir` (normalised) otherwise.
Engine::Vector3 Bend(Engine::Vector3 origin, Engine::Vector3 rawDir, int strength);

// True when the first thing along the aim from `origin` within `range` is an enemy (walls, doors and
// shields stop the look).
bool EnemyInLineOfFire(Engine::Vector3 origin, Engine::Vector3 dir, float range = AUTO_FIRE_RANGE);

// The strength for the pointer aim: the touch strength while the last aiming input was a touch,
// off for a mouse (which aims exactly). Call once per frame from the pointer path.
int PointerStrength();

}  // namespace AimAssist
