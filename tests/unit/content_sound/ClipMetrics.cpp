/*
 * Reduces sample buffers to single figures for level, offset, crossing rate, likeness and
 * low-frequency content. Level and offset are fractions of full scale, and Decibels converts such
 * a fraction. The functions share no state and may be called in any order.
 */
#include "tests/unit/content_sound/ClipMetrics.h"

#include <algorithm>
#include <cmath>

namespace SoundCheck {
namespace {
constexpr double FULL_SCALE = 32768.0;
constexpr double PI = 3.14159265358979323846;
}  // namespace

double Peak(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    // Widened to int first, because 32768, the magnitude of the lowest sample, does not fit in 16
    // bits.
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak / FULL_SCALE;
}

double Rms(const std::vector<std::int16_t>& samples) {
    double sum = 0.0;
    for (std::int16_t s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size())) / FULL_SCALE;
}

double Mean(const std::vector<std::int16_t>& samples) {
    double sum = 0.0;
    for (std::int16_t s : samples) sum += s;
    return samples.empty() ? 0.0 : sum / static_cast<double>(samples.size()) / FULL_SCALE;
}

// The floor keeps silence finite, at -240 dB; 0.5 gives about -6.
double Decibels(double fraction) { return 20.0 * std::log10(std::max(fraction, 1e-12)); }

double ZeroCrossingRate(const std::vector<double>& samples, int sampleRate) {
    int crossings = 0;
    // Zero counts as positive. A sine crosses twice per cycle, so 100 Hz gives about 200.
    for (std::size_t i = 1; i < samples.size(); ++i) crossings += (samples[i - 1] < 0.0) != (samples[i] < 0.0);
    return samples.empty() ? 0.0 : crossings * static_cast<double>(sampleRate) / static_cast<double>(samples.size());
}

// Differences cancel a constant offset. Only the common length counts; a flat or empty clip gives
// 1.
double DifferenceCorrelation(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b) {
    std::size_t n = std::min(a.size(), b.size());
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (std::size_t i = 1; i < n; ++i) {
        double da = static_cast<double>(a[i]) - a[i - 1];
        double db = static_cast<double>(b[i]) - b[i - 1];
        ab += da * db;
        aa += da * da;
        bb += db * db;
    }
    return aa > 0.0 && bb > 0.0 ? ab / std::sqrt(aa * bb) : 1.0;
}

double LowShare(const std::vector<std::int16_t>& samples, int sampleRate, double hertz) {
    // Smoothing factor of a one-pole low-pass filter with its cutoff at hertz.
    double k = 1.0 - std::exp(-2.0 * PI * hertz / sampleRate);
    double low = 0.0, lowEnergy = 0.0, energy = 0.0;
    for (std::int16_t s : samples) {
        low += k * (s - low);
        lowEnergy += low * low;
        energy += static_cast<double>(s) * s;
    }
    return energy > 0.0 ? lowEnergy / energy : 0.0;
}

}  // namespace SoundCheck
