#pragma once
// The in-memory form of a sound recipe: layers of oscillators or noise, each shaped by an
// envelope and a chain of filters, mixed and finished into one or more clips (variants).
// Times are in seconds, frequencies in hertz, gains as plain factors.

#include <cstdint>
#include <string>
#include <vector>

namespace SoundTool {

enum class Waveform { Sine, Triangle, Square, Saw, WhiteNoise, PinkNoise, BrownNoise };

// A value that moves from `from` to `to` during `time` seconds, starting `delay` seconds into
// the layer, and then stays at `to`. Frequencies glide geometrically unless `linear` is set.
struct Glide {
    double from = 0.0;
    double to = 0.0;
    double delay = 0.0;
    double time = 0.0;
    bool linear = false;

    double At(double t) const;
    static Glide Constant(double value) { return Glide{value, value, 0.0, 0.0, false}; }
};

// Either percussive (linear attack, hold at full level, exponential decay that reaches -60 dB
// after `decay` seconds) or a list of (time, level) points joined by straight lines.
struct Envelope {
    struct Point {
        double time;
        double level;
    };
    double attack = 0.001;
    double hold = 0.0;
    double decay = 0.2;
    std::vector<Point> points;  // used instead of attack/hold/decay when not empty

    double At(double t) const;
    // Time after which the envelope stays (practically) silent.
    double End() const;
};

enum class FilterType { Lowpass, Highpass, Bandpass };

struct FilterStage {
    FilterType type = FilterType::Lowpass;
    Glide cutoff = Glide::Constant(1000.0);
    double q = 0.707;
};

// One additive component of a tone: frequency ratio to the layer's frequency and its gain.
struct Partial {
    double ratio = 1.0;
    double gain = 1.0;
};

struct Vibrato {
    double rate = 0.0;   // Hz
    double depth = 0.0;  // relative frequency swing, 0.02 = ±2 %
};

// Phase modulation by a sine at `ratio` times the carrier; the index decays to -60 dB after
// `decay` seconds when `decay` is positive.
struct Modulation {
    double ratio = 0.0;
    double index = 0.0;
    double decay = 0.0;
};

struct Layer {
    Waveform wave = Waveform::Sine;
    Glide frequency = Glide::Constant(440.0);
    std::vector<Partial> partials{Partial{}};
    Vibrato vibrato;
    Modulation fm;
    std::vector<double> starts{0.0};  // the layer sounds once from each start time
    double gain = 1.0;
    double drive = 0.0;  // tanh saturation amount after the envelope; 0 is clean
    Envelope envelope;
    std::vector<FilterStage> filters;  // applied in order
};

// A small room: a bank of damped feedback combs followed by two all-pass diffusers.
struct Reverb {
    double mix = 0.0;  // 0 switches it off
    double size = 0.5;
    double damping = 0.4;
};

// Seeded per-layer differences between variants, so that takes differ beyond pitch.
struct Variation {
    double gain = 0.0;   // each layer's gain scaled by 1 ± this
    double pitch = 0.0;  // each layer's frequency scaled by 1 ± this
    double time = 0.0;   // each start moved later by up to this many seconds
};

struct Variant {
    std::string clip;        // the clip's file name without extension
    double pitch = 1.0;      // scales every frequency and cutoff
    double stretch = 1.0;    // scales every time and the length
    std::uint64_t seed = 1;  // noise and variation
};

struct Recipe {
    std::string file;  // where it came from, for messages
    double length = 0.5;
    // A loop: what sounds past `length` (release and reverb tails) wraps round onto its start and
    // the clip has no fades, so that it plays seamlessly again and again.
    bool loop = false;
    std::vector<Layer> layers;
    std::vector<FilterStage> filters;  // on the mix
    double drive = 0.0;               // on the mix
    Reverb reverb;
    Variation vary;
    std::vector<Variant> variants;
};

}  // namespace SoundTool
