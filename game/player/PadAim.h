#pragma once
// Where the player aims. With the pointer (mouse or touch) at the pointer's world point; with a
// gamepad along its right stick, at a point STICK_AIM_DISTANCE ahead. Whichever of the two was used
// last decides; a right stick let go keeps the last direction, and the stick takes over from the
// pointer's direction, so switching devices never swings the aim.

#include "engine/core/Vector3.h"

class PadAim {
public:
    // Below this deflection the right stick is at rest.
    static constexpr float STICK_DEAD_ZONE = 0.25f;
    // How far ahead of the player a stick aims (world units; within the level camera's view).
    static constexpr float STICK_AIM_DISTANCE = 40.0f;

    // The world point a player standing at `from` aims at this frame.
    static Engine::Vector3 AimPoint(Engine::Vector3 from);
    // True while the gamepad, not the pointer, aims.
    static bool StickAiming();
};
