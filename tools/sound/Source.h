#pragma once
// The raw signal of one layer before filters and envelope: a tone (a waveform with its partials,
// vibrato and phase modulation) or coloured noise.

#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "tools/sound/Recipe.h"

namespace SoundTool {

class Source {
public:
    Source(const Layer& layer, double sampleRate, std::uint64_t noiseSeed);

    // The next sample, `t` seconds after the layer's start; roughly within [-1, 1].
    double Next(double t);

private:
    double NextTone(double t);
    double NextNoise();

    const Layer& layer;
    double sampleRate;
    std::vector<double> phases;  // one per partial, in cycles
    double modulatorPhase = 0.0;
    double partialGainSum = 0.0;
    Engine::Random random;
    double pink[3] = {0.0, 0.0, 0.0};
    double brown = 0.0;
};

}  // namespace SoundTool
