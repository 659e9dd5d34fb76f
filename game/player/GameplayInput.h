#pragma once
// Whether the player's keys and presses act now: not while the game is paused. The time scale is the
// one pause state (0 pauses), so a paused game ignores gameplay input; the overlay's buttons are UI
// and work either way.

#include "engine/core/Time.h"

inline bool GameplayInputActive() { return Engine::Time::TimeScale() > 0.0f; }
