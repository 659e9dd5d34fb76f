#pragma once
// A second-order filter (low-pass, high-pass or band-pass) whose cutoff may change every sample.

#include "tools/sound/Recipe.h"

namespace SoundTool {

class Biquad {
public:
    Biquad(FilterType type, double q, double sampleRate);

    // Recomputes the coefficients only when the cutoff actually changed.
    void SetCutoff(double hertz);
    double Process(double x);

private:
    FilterType type;
    double q;
    double sampleRate;
    double cutoff = -1.0;
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    // Direct form I keeps its state in signal values, which stays well-behaved under sweeps.
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
};

}  // namespace SoundTool
