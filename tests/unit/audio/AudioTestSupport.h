#pragma once
// Clips made in memory for audio tests.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace AudioTest {

// A WAV file's bytes: 16-bit PCM unless `bits` says otherwise.
std::vector<std::uint8_t> WavBytes(int channels, int sampleRate, const std::vector<std::int16_t>& samples, int bits = 16);
// A mono clip of constant level, `seconds` long.
Engine::AudioClipRef ConstantClip(const std::string& name, float seconds, std::int16_t level = 16384, int sampleRate = 48000);

}  // namespace AudioTest
