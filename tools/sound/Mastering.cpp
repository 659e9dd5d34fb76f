#include "tools/sound/Mastering.h"

#include <algorithm>
#include <cmath>

namespace SoundTool {
namespace {
constexpr double PI = 3.14159265358979323846;
// Well below anything a phone or laptop speaker can play.
constexpr double DC_CUTOFF_HERTZ = 15.0;
constexpr double FULL_SCALE = 32767.0;
constexpr double SILENCE = 1e-9;
// How fast the level that carries the mean correction follows the sound.
constexpr double LEVEL_SMOOTHING_SECONDS = 0.005;

void HighPass(std::vector<double>& samples, int sampleRate, bool looped = false) {
    double r = std::exp(-2.0 * PI * DC_CUTOFF_HERTZ / sampleRate);
    double previousIn = 0.0;
    double previousOut = 0.0;
    if (looped) {
        // One round to settle the filter's state on the loop's own end.
        for (double x : samples) {
            previousOut = x - previousIn + r * previousOut;
            previousIn = x;
        }
    }
    for (double& x : samples) {
        double y = x - previousIn + r * previousOut;
        previousIn = x;
        previousOut = y;
        x = y;
    }
}

void RemoveMean(std::vector<double>& samples) {
    double sum = 0.0;
    for (double x : samples) sum += x;
    double mean = sum / static_cast<double>(samples.size());
    for (double& x : samples) x -= mean;
}

// Linear ramps at both ends, then the mean that is left taken out in proportion to the
// signal's own smoothed level, so that the ends and any silence stay at exactly zero while the
// (tiny) correction hides under the sound itself.
void FadeAndCentre(std::vector<double>& samples, int sampleRate) {
    std::size_t n = samples.size();
    std::vector<double> weight(n, 1.0);
    auto in = std::min(n, static_cast<std::size_t>(FADE_IN_SECONDS * sampleRate));
    auto out = std::min(n, static_cast<std::size_t>(FADE_OUT_SECONDS * sampleRate));
    for (std::size_t i = 0; i < in; ++i) weight[i] = static_cast<double>(i) / static_cast<double>(in);
    for (std::size_t i = 0; i < out; ++i) weight[n - 1 - i] *= static_cast<double>(i) / static_cast<double>(out);
    double follow = 1.0 - std::exp(-1.0 / (LEVEL_SMOOTHING_SECONDS * sampleRate));
    double level = 0.0;
    double sum = 0.0;
    double total = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        samples[i] *= weight[i];
        level += follow * (std::fabs(samples[i]) - level);
        weight[i] *= level;
        sum += samples[i];
        total += weight[i];
    }
    double offset = total > 0.0 ? sum / total : 0.0;
    for (std::size_t i = 0; i < n; ++i) samples[i] -= offset * weight[i];
}
// Peak to -1 dBFS, then 16-bit samples.
std::vector<std::int16_t> Level(const std::vector<double>& samples);
}  // namespace

std::vector<std::int16_t> Master(std::vector<double> samples, int sampleRate) {
    if (samples.empty()) throw SilentClipError();
    // A constant offset goes first, so that the high-pass does not thump on it; the high-pass
    // then takes out slow drift (brown noise wanders below any cutoff a short clip can hold);
    // the last step leaves an exact zero mean and both ends at zero.
    RemoveMean(samples);
    HighPass(samples, sampleRate);
    FadeAndCentre(samples, sampleRate);
    return Level(samples);
}

std::vector<std::int16_t> MasterLoop(std::vector<double> samples, int sampleRate) {
    if (samples.empty()) throw SilentClipError();
    RemoveMean(samples);
    HighPass(samples, sampleRate, true);
    RemoveMean(samples);
    return Level(samples);
}

namespace {
std::vector<std::int16_t> Level(const std::vector<double>& samples) {
    double peak = 0.0;
    for (double x : samples) peak = std::max(peak, std::fabs(x));
    if (peak < SILENCE) throw SilentClipError();
    double scale = std::pow(10.0, PEAK_DBFS / 20.0) * FULL_SCALE / peak;
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        out[i] = static_cast<std::int16_t>(std::lround(samples[i] * scale));
    }
    return out;
}

}  // namespace

}  // namespace SoundTool
