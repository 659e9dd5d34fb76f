#pragma once
// The pixel operations the guest sheet is built with, in place on the first array (equal lengths).

#include <vector>

#include "engine/core/Color.h"

namespace GuestPixels {

// base.rgb *= tint.rgb; alpha unchanged.
void TintColorArray(std::vector<Engine::Color>& base, Engine::Color tint);
// Where the mask's alpha w > 0: base.rgb moves towards tint × base by w; alpha unchanged.
void TintColorArraysInsideMask(std::vector<Engine::Color>& base, Engine::Color tint, const std::vector<Engine::Color>& mask);
// The same, only where the mask pixel also equals `maskColor` (squared distance below 1e-10).
void TintColorArraysInsideMask(std::vector<Engine::Color>& base, Engine::Color tint, const std::vector<Engine::Color>& mask,
                               Engine::Color maskColor);
// The overlay over base by its alpha a: a >= 1 replaces, 0 < a < 1 blends the colour and adds a to
// base's alpha (not clamped).
void MergeColorArrays(std::vector<Engine::Color>& base, const std::vector<Engine::Color>& overlay);

bool SameColor(Engine::Color a, Engine::Color b);

}  // namespace GuestPixels
