/*
 * Renders one variant of a recipe from its layers to finished 16-bit samples. ApplyVariant first
 * writes pitch, stretch and random variation into a copy of the recipe. RenderMix then adds the
 * layers into one buffer and runs filters, drive and reverb over the sum, and mastering turns the
 * result into the clip. RenderMix knows nothing of variants, so the copy has to be made before it.
 * The variant's seed feeds both the variation draws and the noise, so the two stages must be given
 * the same one.
 */
#include "tools/sound/Synth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "tools/sound/Biquad.h"
#include "tools/sound/Mastering.h"
#include "tools/sound/Reverb.h"
#include "tools/sound/Source.h"

namespace SoundTool {
namespace {
// Keeps each layer's noise stream apart from its neighbours' for the same variant seed.
constexpr std::uint64_t LAYER_SEED_STRIDE = 0x9E3779B97F4A7C15ull;
// How long a loop's notes and reverb may ring on past its end.
constexpr double LOOP_TAIL_SECONDS = 4.0;

// Scaling both ends by one factor and both times by another keeps the shape of the curve.
void ScaleGlide(Glide& glide, double value, double time) {
    glide.from *= value;
    glide.to *= value;
    glide.delay *= time;
    glide.time *= time;
}

void ScaleFilters(std::vector<FilterStage>& filters, double pitch, double stretch) {
    for (FilterStage& filter : filters) ScaleGlide(filter.cutoff, pitch, stretch);
}

void ScaleEnvelope(Envelope& envelope, double stretch) {
    envelope.attack *= stretch;
    envelope.hold *= stretch;
    envelope.decay *= stretch;
    for (Envelope::Point& point : envelope.points) point.time *= stretch;
}

// The result has one filter per stage in the same order, because Filter pairs the two lists by
// index.
std::vector<Biquad> MakeFilters(const std::vector<FilterStage>& stages) {
    std::vector<Biquad> filters;
    for (const FilterStage& stage : stages) filters.emplace_back(stage.type, stage.q, SAMPLE_RATE);
    return filters;
}

double Filter(std::vector<Biquad>& filters, const std::vector<FilterStage>& stages, double t, double x) {
    for (std::size_t i = 0; i < filters.size(); ++i) {
        // The cutoff may glide, so it is set afresh before each sample is processed.
        filters[i].SetCutoff(stages[i].cutoff.At(t));
        x = filters[i].Process(x);
    }
    return x;
}

// tanh saturation that leaves full scale at full scale, so drive changes colour, not level.
double Saturate(double x, double drive) { return drive > 0.0 ? std::tanh(drive * x) / std::tanh(drive) : x; }

// Notes are added to the mix, so overlapping ones sum. Filters are rebuilt for each start, but one
// Source serves them all: a repeated note runs through the same envelope and glides with fresh
// noise and running phases.
void RenderLayer(const Layer& layer, std::uint64_t seed, std::vector<double>& mix) {
    Source source(layer, SAMPLE_RATE, seed);
    double end = layer.envelope.End();
    for (double start : layer.starts) {
        std::vector<Biquad> filters = MakeFilters(layer.filters);
        auto first = static_cast<std::size_t>(std::lround(start * SAMPLE_RATE));
        std::size_t last = mix.size();
        // An endless envelope plays to the end of the buffer; the test also keeps infinity out of
        // the integer cast. A start beyond the buffer leaves `first` at or past `last`, and the
        // loop does not run.
        if (std::isfinite(end)) last = std::min(last, first + static_cast<std::size_t>(std::ceil(end * SAMPLE_RATE)));
        for (std::size_t n = first; n < last; ++n) {
            double t = static_cast<double>(n - first) / SAMPLE_RATE;
            // The envelope comes before the saturation, so loud parts of a note are coloured more
            // than its tail. The gain comes after, so it changes level only.
            double x = Filter(filters, layer.filters, t, source.Next(t)) * layer.envelope.At(t);
            mix[n] += Saturate(x, layer.drive) * layer.gain;
        }
    }
}
}  // namespace

Recipe ApplyVariant(const Recipe& recipe, const Variant& variant) {
    Recipe out = recipe;
    Engine::Random random(variant.seed);
    double stretch = variant.stretch;
    out.length *= stretch;
    ScaleFilters(out.filters, variant.pitch, stretch);
    for (Layer& layer : out.layers) {
        // Draw all three for every layer so that one knob does not shift the others' draws.
        double gain = 1.0 + recipe.vary.gain * random.Range(-1.0f, 1.0f);
        // The random part belongs to this layer and moves its frequency and its filters together.
        // The mix filters above follow the variant's pitch alone.
        double pitch = variant.pitch * (1.0 + recipe.vary.pitch * random.Range(-1.0f, 1.0f));
        double shift = recipe.vary.time * random.Value();
        layer.gain *= gain;
        ScaleGlide(layer.frequency, pitch, stretch);
        ScaleFilters(layer.filters, pitch, stretch);
        ScaleEnvelope(layer.envelope, stretch);
        layer.fm.decay *= stretch;
        // Notes at 0 stay there, so the clip still begins at once. Later ones in a layer share one
        // shift, which is not stretched: a start of 0.5 with stretch 2 and shift 0.1 becomes 1.1.
        for (double& start : layer.starts) start = start * stretch + (start > 0.0 ? shift : 0.0);
    }
    return out;
}

std::vector<double> RenderMix(const Recipe& applied, std::uint64_t seed) {
    const auto length = static_cast<std::size_t>(std::lround(applied.length * SAMPLE_RATE));
    std::vector<double> mix(length + (applied.loop ? static_cast<std::size_t>(LOOP_TAIL_SECONDS * SAMPLE_RATE) : 0),
                            0.0);
    for (std::size_t i = 0; i < applied.layers.size(); ++i) {
        // Counting from 1 also keeps the first layer's seed different from the plain one that
        // ApplyVariant draws from.
        RenderLayer(applied.layers[i], seed + LAYER_SEED_STRIDE * (i + 1), mix);
    }
    std::vector<Biquad> filters = MakeFilters(applied.filters);
    for (std::size_t n = 0; n < mix.size(); ++n) {
        double t = static_cast<double>(n) / SAMPLE_RATE;
        mix[n] = Saturate(Filter(filters, applied.filters, t, mix[n]), applied.drive);
    }
    ApplyReverb(applied.reverb, SAMPLE_RATE, mix);
    // The modulo lets a tail longer than the clip wrap several times: a loop of 1 s takes its 4 s
    // tail in four passes. Parsed recipes last at least 0.01 * 0.25 s, or 120 samples, so `length`
    // is not zero.
    if (applied.loop) {
        // The tail is what the next round would still hear of this one: fold it onto the start.
        for (std::size_t n = length; n < mix.size(); ++n) mix[n % length] += mix[n];
        mix.resize(length);
    }
    return mix;
}

std::vector<std::int16_t> RenderClip(const Recipe& recipe, const Variant& variant) {
    std::vector<double> mix = RenderMix(ApplyVariant(recipe, variant), variant.seed);
    return recipe.loop ? MasterLoop(std::move(mix), SAMPLE_RATE) : Master(std::move(mix), SAMPLE_RATE);
}

}  // namespace SoundTool
