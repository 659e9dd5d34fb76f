#pragma once
// A small room applied in place to a whole clip: parallel damped feedback combs, then all-pass
// diffusers, mixed with the dry signal.

#include <vector>

#include "tools/sound/Recipe.h"

namespace SoundTool {

void ApplyReverb(const Reverb& reverb, double sampleRate, std::vector<double>& samples);

}  // namespace SoundTool
