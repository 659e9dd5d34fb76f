/*
 * Produces the raw signal of one layer, a sample per call, as a tone or as noise. Tones come from
 * phase accumulators counted in cycles and kept in [0, 1), while noise comes from a random stream
 * shaped by small recursive filters. Next changes this state, so it has to be called once per
 * sample and in order. Its `t` only steers the slow curves: glide, vibrato and the decay of the
 * modulation index.
 */
#include "tools/sound/Source.h"

#include <cmath>

namespace SoundTool {
namespace {
constexpr double PI = 3.14159265358979323846;

// Polynomial band-limited step: softens the jumps of saw and square so they do not alias.
double PolyBlep(double phase, double step) {
    // Just after the jump x runs from 0 to 1 and the correction from -1 to 0. Just before it, x
    // runs from -1 to 0 and the correction from 0 to 1.
    if (phase < step) {
        double x = phase / step;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - step) {
        double x = (phase - 1.0) / step;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

double Wave(Waveform wave, double phase, double step) {
    switch (wave) {
        case Waveform::Sine:
            return std::sin(2.0 * PI * phase);
        case Waveform::Triangle:
            return 1.0 - 4.0 * std::fabs(phase - 0.5);
        case Waveform::Square: {
            // `half` is the phase moved by half a cycle, so it wraps where the square falls, at
            // 0.5, and the second correction lands on that edge.
            double half = phase + 0.5 >= 1.0 ? phase - 0.5 : phase + 0.5;
            return (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, step) - PolyBlep(half, step);
        }
        case Waveform::Saw:
            return 2.0 * phase - 1.0 - PolyBlep(phase, step);
        default:
            return 0.0;
    }
}

double Wrap(double phase) { return phase - std::floor(phase); }
}  // namespace

// The layer is held by reference and must outlive the Source.
Source::Source(const Layer& layer, double sampleRate, std::uint64_t noiseSeed)
    : layer(layer), sampleRate(sampleRate), phases(layer.partials.size(), 0.0), random(noiseSeed) {
    for (const Partial& partial : layer.partials) partialGainSum += partial.gain;
    // Partials whose gains are all 0 would otherwise make NextTone divide zero by zero.
    if (partialGainSum <= 0.0) partialGainSum = 1.0;
}

double Source::Next(double t) {
    switch (layer.wave) {
        case Waveform::WhiteNoise:
        case Waveform::PinkNoise:
        case Waveform::BrownNoise:
            return NextNoise();
        default:
            return NextTone(t);
    }
}

double Source::NextTone(double t) {
    double frequency = layer.frequency.At(t);
    if (layer.vibrato.depth > 0.0) frequency *= 1.0 + layer.vibrato.depth * std::sin(2.0 * PI * layer.vibrato.rate * t);
    double offset = 0.0;
    if (layer.fm.index > 0.0) {
        double index = layer.fm.index;
        if (layer.fm.decay > 0.0) index *= std::pow(10.0, -3.0 * t / layer.fm.decay);
        // The index is in radians and phases are in cycles, hence the division by 2π.
        offset = index * std::sin(2.0 * PI * modulatorPhase) / (2.0 * PI);
        modulatorPhase = Wrap(modulatorPhase + frequency * layer.fm.ratio / sampleRate);
    }
    double sum = 0.0;
    for (std::size_t i = 0; i < phases.size(); ++i) {
        const Partial& partial = layer.partials[i];
        double step = frequency * partial.ratio / sampleRate;
        // Partials above Nyquist would fold back as noise.
        if (step < 0.5) sum += partial.gain * Wave(layer.wave, Wrap(phases[i] + offset), step);
        // The phase also advances while a partial is muted, so it comes back in step when a glide
        // falls below Nyquist.
        phases[i] = Wrap(phases[i] + step);
    }
    return sum / partialGainSum;
}

double Source::NextNoise() {
    double white = random.Range(-1.0f, 1.0f);
    switch (layer.wave) {
        case Waveform::PinkNoise:
            // Three leaky integrators approximate the -3 dB per octave slope.
            pink[0] = 0.99765 * pink[0] + white * 0.0990460;
            pink[1] = 0.96300 * pink[1] + white * 0.2965164;
            pink[2] = 0.57000 * pink[2] + white * 1.0526913;
            return (pink[0] + pink[1] + pink[2] + white * 0.1848) * 0.25;
        case Waveform::BrownNoise:
            // Dividing by 1.02 leaks a little of the sum at each step, which keeps it from
            // drifting away: with `white` held at 1 it settles at 1.
            brown = (brown + 0.02 * white) / 1.02;
            return brown * 3.5;
        default:
            return white;
    }
}

}  // namespace SoundTool
