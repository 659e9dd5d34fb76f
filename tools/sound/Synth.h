#pragma once
// Turns a recipe and one of its variants into samples.

#include <cstdint>
#include <vector>

#include "tools/sound/Recipe.h"

namespace SoundTool {

constexpr int SAMPLE_RATE = 48000;

// The recipe as this variant sounds: pitch, stretch and the seeded per-layer variation applied.
Recipe ApplyVariant(const Recipe& recipe, const Variant& variant);

// The mixed layers with the recipe's mix filters, drive and reverb, `length` seconds long and
// not yet levelled.
std::vector<double> RenderMix(const Recipe& applied, std::uint64_t seed);

// The finished clip of one variant (levelled, see Mastering.h).
std::vector<std::int16_t> RenderClip(const Recipe& recipe, const Variant& variant);

}  // namespace SoundTool
