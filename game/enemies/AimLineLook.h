#pragma once
// How the enemies' aim lines look under the player's aim-line contrast setting: normally the given
// colour at the given opacity and one unit wide; in high contrast a fully saturated colour, never
// fainter than HIGH_CONTRAST_MIN_ALPHA, and HIGH_CONTRAST_WIDTH wide. Read at every aiming step, so a
// change applies to lines already shown.

#include "engine/core/Color.h"

namespace AimLineLook {

inline constexpr float HIGH_CONTRAST_MIN_ALPHA = 0.6f;
inline constexpr float HIGH_CONTRAST_WIDTH = 2.5f;

Engine::Color Colour(Engine::Color color, float alpha);
float Width();

}  // namespace AimLineLook
