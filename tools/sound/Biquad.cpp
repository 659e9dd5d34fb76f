/*
 * SetCutoff turns type, cutoff and q into coefficients, and Process applies them to one sample at
 * a time. Until the first SetCutoff the defaults pass the signal through unchanged.
 */
#include "tools/sound/Biquad.h"

#include <algorithm>
#include <cmath>

namespace SoundTool {
namespace {
constexpr double PI = 3.14159265358979323846;
// Cutoffs are kept below Nyquist, where the coefficients would degenerate.
constexpr double MAX_CUTOFF_FRACTION = 0.45;
}  // namespace

Biquad::Biquad(FilterType type, double q, double sampleRate) : type(type), q(q), sampleRate(sampleRate) {}

void Biquad::SetCutoff(double hertz) {
    // Clamped before the comparison, so a sweep past the limit costs nothing: at 44100 Hz
    // everything above 19845 counts as the same cutoff.
    hertz = std::clamp(hertz, 1.0, sampleRate * MAX_CUTOFF_FRACTION);
    if (hertz == cutoff) return;
    cutoff = hertz;
    double w0 = 2.0 * PI * hertz / sampleRate;
    double cosW = std::cos(w0);
    double alpha = std::sin(w0) / (2.0 * q);
    double a0 = 1.0 + alpha;
    switch (type) {
        case FilterType::Lowpass:
            b0 = (1.0 - cosW) / 2.0;
            b1 = 1.0 - cosW;
            b2 = b0;
            break;
        case FilterType::Highpass:
            b0 = (1.0 + cosW) / 2.0;
            b1 = -(1.0 + cosW);
            b2 = b0;
            break;
        case FilterType::Bandpass:  // unit gain at the centre frequency
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
    }
    // Dividing by a0 here spares Process that term.
    b0 /= a0;
    b1 /= a0;
    b2 /= a0;
    a1 = -2.0 * cosW / a0;
    a2 = (1.0 - alpha) / a0;
}

double Biquad::Process(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older value moves first, or x1 would be lost.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

}  // namespace SoundTool
