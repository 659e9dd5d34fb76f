#include "game/enemies/AimLineLook.h"

#include <algorithm>

#include "game/settings/GameSettings.h"

namespace AimLineLook {

Engine::Color Colour(Engine::Color color, float alpha) {
    if (!PlayerSettings::HighContrastAimLine()) return {color.r, color.g, color.b, alpha};
    // Every channel pushed to its end, so the line stands out of the dark floor and of the player.
    auto full = [](float channel) { return channel >= 0.5f ? 1.0f : 0.0f; };
    return {full(color.r), full(color.g), full(color.b), std::max(alpha, HIGH_CONTRAST_MIN_ALPHA)};
}

float Width() { return PlayerSettings::HighContrastAimLine() ? HIGH_CONTRAST_WIDTH : 1.0f; }

}  // namespace AimLineLook
