/*
 * Turns JSON text into a Recipe by walking the tree from the root and handing each subtree to the
 * helper for its kind of value. Helpers start from a default-built struct and overwrite what the
 * JSON gives, so the defaults in Recipe.h apply to optional keys that are left out. Problems leave
 * by exception, so a caller gets a complete recipe or none. The ranges enforced here are what
 * later stages build on when they divide by a decay or wrap a loop by its length.
 */
#include "tools/sound/RecipeParser.h"

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "tools/sound/JsonNode.h"
#include "tools/sound/RecipeError.h"

namespace SoundTool {
namespace {
constexpr double MAX_SECONDS = 40.0;  // the longest music loop
// These bounds apply to values as written. ApplyVariant scales them afterwards, so the frequencies
// that are rendered can lie outside.
constexpr double MIN_HERTZ = 10.0;
constexpr double MAX_HERTZ = 20000.0;
constexpr double MAX_GAIN = 10.0;

// A number, or {"from", "to", "time", "delay", "curve"} for a value that glides.
Glide ParseGlide(const JsonNode& node, double min, double max) {
    // A bare number gives a glide with equal ends and no duration, so Glide::At returns it for any
    // t.
    if (node.IsNumber()) return Glide::Constant(node.Number(min, max));
    node.AllowOnly({"from", "to", "time", "delay", "curve"});
    Glide glide;
    glide.from = node.At("from").Number(min, max);
    glide.to = node.At("to").Number(min, max);
    glide.time = node.At("time").Number(0.0, MAX_SECONDS);
    glide.delay = node.Number("delay", 0.0, 0.0, MAX_SECONDS);
    // Choice gives the position of the match in the list, so 1 means "linear". Without the key the
    // glide stays geometric.
    if (node.Has("curve")) glide.linear = node.At("curve").Choice({"exp", "linear"}) == 1;
    return glide;
}

// The JSON type selects the form: an array fills `points`, which then overrides the other fields,
// and an object fills attack, hold and decay. Decay is the one required key, and its minimum of
// 0.001 keeps the division in Envelope::At away from zero.
Envelope ParseEnvelope(const JsonNode& node) {
    Envelope envelope;
    if (node.IsArray()) {
        std::size_t count = node.Size();
        if (count < 2) node.Fail("expected at least two [time, level] points");
        for (std::size_t i = 0; i < count; ++i) {
            JsonNode point = node.Item(i);
            if (point.Size() != 2) point.Fail("expected [time, level]");
            double time = point.Item(0).Number(0.0, MAX_SECONDS);
            double level = point.Item(1).Number(0.0, 1.0);
            if (i == 0 && time != 0.0) point.Fail("the first point must be at time 0");
            // Equal times are allowed and make a step: with [0, 1], [0.1, 1], [0.1, 0] the level
            // is 1 up to and including 0.1 and 0 after it. The i > 0 test also keeps back() off an
            // empty vector.
            if (i > 0 && time < envelope.points.back().time) point.Fail("points must not go back in time");
            envelope.points.push_back({time, level});
        }
        return envelope;
    }
    node.AllowOnly({"attack", "hold", "decay"});
    envelope.attack = node.Number("attack", envelope.attack, 0.0, MAX_SECONDS);
    envelope.hold = node.Number("hold", envelope.hold, 0.0, MAX_SECONDS);
    envelope.decay = node.At("decay").Number(0.001, MAX_SECONDS);
    return envelope;
}

std::vector<FilterStage> ParseFilters(const JsonNode& node) {
    std::vector<FilterStage> filters;
    for (std::size_t i = 0, n = node.Size(); i < n; ++i) {
        JsonNode item = node.Item(i);
        item.AllowOnly({"type", "cutoff", "q"});
        FilterStage filter;
        // The position in the list is cast straight to the enum, so the names must stay in the
        // order of FilterType.
        filter.type = static_cast<FilterType>(item.At("type").Choice({"lowpass", "highpass", "bandpass"}));
        filter.cutoff = ParseGlide(item.At("cutoff"), MIN_HERTZ, MAX_HERTZ);
        filter.q = item.Number("q", filter.q, 0.1, 30.0);
        filters.push_back(filter);
    }
    return filters;
}

std::vector<double> ParseStarts(const JsonNode& node) {
    // A single start may be written without an array.
    if (node.IsNumber()) return {node.Number(0.0, MAX_SECONDS)};
    std::vector<double> starts;
    for (std::size_t i = 0, n = node.Size(); i < n; ++i) starts.push_back(node.Item(i).Number(0.0, MAX_SECONDS));
    if (starts.empty()) node.Fail("expected at least one start time");
    return starts;
}

std::vector<Partial> ParsePartials(const JsonNode& node) {
    std::vector<Partial> partials;
    for (std::size_t i = 0, n = node.Size(); i < n; ++i) {
        JsonNode item = node.Item(i);
        if (item.Size() != 2) item.Fail("expected [ratio, gain]");
        partials.push_back({item.Item(0).Number(0.01, 64.0), item.Item(1).Number(0.0, MAX_GAIN)});
    }
    // The Source constructor sizes its phases from this list, so an empty one would make a silent
    // tone. Leaving the key out is different: the layer then keeps its one default partial.
    if (partials.empty()) node.Fail("expected at least one [ratio, gain]");
    return partials;
}

Layer ParseLayer(const JsonNode& node) {
    node.AllowOnly({"wave", "freq", "partials", "vibrato", "fm", "start", "gain", "drive", "envelope", "filters"});
    Layer layer;
    // The names must follow the order of Waveform, since the position is cast to it: "noise" is at
    // 4, which is WhiteNoise.
    layer.wave = static_cast<Waveform>(
        node.At("wave").Choice({"sine", "triangle", "square", "saw", "noise", "pink", "brown"}));
    bool noise = layer.wave == Waveform::WhiteNoise || layer.wave == Waveform::PinkNoise ||
                 layer.wave == Waveform::BrownNoise;
    // Keys that only tones use are refused for noise instead of being ignored, and the error
    // points at the key itself.
    for (const char* tonal : {"freq", "partials", "vibrato", "fm"}) {
        if (noise && node.Has(tonal)) node.At(tonal).Fail("noise has no pitch; filter it instead");
    }
    // A tone must state its frequency. Noise keeps the default of the struct, which NextNoise does
    // not read.
    if (!noise) layer.frequency = ParseGlide(node.At("freq"), MIN_HERTZ, MAX_HERTZ);
    if (node.Has("partials")) layer.partials = ParsePartials(node.At("partials"));
    if (node.Has("vibrato")) {
        JsonNode v = node.At("vibrato");
        v.AllowOnly({"rate", "depth"});
        layer.vibrato = {v.At("rate").Number(0.0, 100.0), v.At("depth").Number(0.0, 1.0)};
    }
    if (node.Has("fm")) {
        JsonNode fm = node.At("fm");
        fm.AllowOnly({"ratio", "index", "decay"});
        layer.fm = {fm.At("ratio").Number(0.01, 64.0), fm.At("index").Number(0.0, 50.0),
                    fm.Number("decay", 0.0, 0.0, MAX_SECONDS)};
    }
    if (node.Has("start")) layer.starts = ParseStarts(node.At("start"));
    layer.gain = node.Number("gain", layer.gain, 0.0, MAX_GAIN);
    layer.drive = node.Number("drive", layer.drive, 0.0, 50.0);
    layer.envelope = ParseEnvelope(node.At("envelope"));
    if (node.Has("filters")) layer.filters = ParseFilters(node.At("filters"));
    return layer;
}

// Accepts names such as "hit_2" and refuses "2hit", "_hit" and "a-b". The casts to unsigned char
// are needed because the <cctype> functions are undefined for negative char values.
bool IsClipName(const std::string& name) {
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

std::vector<Variant> ParseVariants(const JsonNode& node) {
    std::vector<Variant> variants;
    std::set<std::string> seen;
    for (std::size_t i = 0, n = node.Size(); i < n; ++i) {
        JsonNode item = node.Item(i);
        item.AllowOnly({"clip", "pitch", "stretch", "seed"});
        Variant variant;
        JsonNode clip = item.At("clip");
        variant.clip = clip.String();
        if (!IsClipName(variant.clip)) clip.Fail("\"" + variant.clip + "\" is not a clip name (letters, digits, _)");
        // insert reports false in `second` when the name is already in the set, so one call both
        // checks and records it.
        if (!seen.insert(variant.clip).second) clip.Fail("clip \"" + variant.clip + "\" is listed twice");
        variant.pitch = item.Number("pitch", 1.0, 0.25, 4.0);
        variant.stretch = item.Number("stretch", 1.0, 0.25, 4.0);
        // Variants without a seed all keep the default of 1 and so share the same noise and the
        // same variation draws.
        if (item.Has("seed")) variant.seed = item.At("seed").Unsigned();
        variants.push_back(variant);
    }
    if (variants.empty()) node.Fail("expected at least one variant");
    return variants;
}

}  // namespace

// Syntax errors are caught around the parse alone and rethrown as RecipeError, so callers handle
// one type for bad syntax and bad values. The checks then run in a fixed order and stop at the
// first problem.
Recipe ParseRecipe(const std::string& text, const std::string& file) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The library's message carries the line and column.
        throw RecipeError(file, "", std::string("not valid JSON: ") + e.what());
    }
    JsonNode root(json, "", file);
    root.AllowOnly({"length", "loop", "layers", "filters", "drive", "reverb", "vary", "variants"});
    Recipe recipe;
    recipe.file = file;
    recipe.length = root.At("length").Number(0.01, MAX_SECONDS);
    recipe.loop = root.Flag("loop", false);
    JsonNode layers = root.At("layers");
    for (std::size_t i = 0, n = layers.Size(); i < n; ++i) recipe.layers.push_back(ParseLayer(layers.Item(i)));
    if (recipe.layers.empty()) layers.Fail("expected at least one layer");
    if (root.Has("filters")) recipe.filters = ParseFilters(root.At("filters"));
    recipe.drive = root.Number("drive", 0.0, 0.0, 50.0);
    if (root.Has("reverb")) {
        JsonNode reverb = root.At("reverb");
        reverb.AllowOnly({"mix", "size", "damping"});
        // Once a reverb is given its mix is required, because the default of 0 would leave it
        // switched off.
        recipe.reverb.mix = reverb.At("mix").Number(0.0, 1.0);
        recipe.reverb.size = reverb.Number("size", recipe.reverb.size, 0.0, 1.0);
        recipe.reverb.damping = reverb.Number("damping", recipe.reverb.damping, 0.0, 1.0);
    }
    if (root.Has("vary")) {
        JsonNode vary = root.At("vary");
        vary.AllowOnly({"gain", "pitch", "time"});
        // Limits below 1 keep the factor 1 ± amount positive: at 0.9 a layer's gain is scaled by
        // no less than 0.1, and at 0.5 its pitch by no less than 0.5.
        recipe.vary.gain = vary.Number("gain", 0.0, 0.0, 0.9);
        recipe.vary.pitch = vary.Number("pitch", 0.0, 0.0, 0.5);
        recipe.vary.time = vary.Number("time", 0.0, 0.0, 1.0);
    }
    recipe.variants = ParseVariants(root.At("variants"));
    return recipe;
}

// Reads the whole file in binary mode, so the parser sees its bytes without newline translation.
// An empty file gives empty text, which ParseRecipe then reports as invalid JSON.
Recipe LoadRecipe(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RecipeError(path.string(), "", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseRecipe(text.str(), path.string());
}

}  // namespace SoundTool
