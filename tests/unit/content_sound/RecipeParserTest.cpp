// Reading recipes: a valid one comes through with every value, and each kind of mistake is
// reported with the file, the place in it and the problem.

#include <gtest/gtest.h>

#include <string>

#include "tools/sound/RecipeError.h"
#include "tools/sound/RecipeParser.h"

namespace {
using SoundTool::ParseRecipe;
using SoundTool::RecipeError;

// One layer and one variant; cases replace a marked piece of it.
std::string Recipe(const std::string& layer = R"({ "wave": "sine", "freq": 440, "envelope": { "decay": 0.1 } })",
                   const std::string& variants = R"([ { "clip": "Beep" } ])",
                   const std::string& extra = "") {
    // The extra text lands between "length" and "layers", so it must bring its own trailing comma,
    // as in "loop": "yes", or the result is no longer JSON. The layer goes inside the list
    // brackets, while the variants argument supplies its own.
    return R"({ "length": 0.2, )" + extra + R"( "layers": [ )" + layer + R"( ], "variants": )" + variants + " }";
}

TEST(RecipeParser, ReadsEveryPartOfALayerAndVariant) {
    std::string layer = R"({ "about": "note", "wave": "saw", "freq": { "from": 200, "to": 100, "time": 0.1, "delay": 0.02, "curve": "linear" },
        "partials": [[1, 1], [2, 0.5]], "vibrato": { "rate": 5, "depth": 0.01 }, "fm": { "ratio": 2, "index": 3, "decay": 0.2 },
        "start": [0, 0.05], "gain": 0.7, "drive": 1.5, "envelope": [[0, 0], [0.01, 1], [0.1, 0]],
        "filters": [ { "type": "bandpass", "cutoff": 900, "q": 4 } ] })";
    // The first variant gives only its clip name and so shows what is filled in; the second sets
    // every value. The file name is just a label for error messages, as the text is passed in
    // directly.
    auto recipe = ParseRecipe(
        Recipe(layer, R"([ { "clip": "A" }, { "clip": "A_2", "pitch": 1.05, "stretch": 0.9, "seed": 7 } ])",
               R"("reverb": { "mix": 0.2, "size": 0.3, "damping": 0.5 }, "vary": { "gain": 0.1, "pitch": 0.02, "time": 0.01 },)"),
        "r.json");
    // Sizes are asserted before anything is indexed, here and below, because reading past the end
    // of a short vector is undefined and could crash the whole run.
    ASSERT_EQ(recipe.layers.size(), 1u);
    const auto& l = recipe.layers[0];
    EXPECT_EQ(l.wave, SoundTool::Waveform::Saw);
    EXPECT_DOUBLE_EQ(l.frequency.from, 200.0);
    EXPECT_DOUBLE_EQ(l.frequency.to, 100.0);
    EXPECT_DOUBLE_EQ(l.frequency.delay, 0.02);
    EXPECT_TRUE(l.frequency.linear);
    ASSERT_EQ(l.partials.size(), 2u);
    EXPECT_DOUBLE_EQ(l.partials[1].ratio, 2.0);
    EXPECT_DOUBLE_EQ(l.vibrato.rate, 5.0);
    EXPECT_DOUBLE_EQ(l.fm.index, 3.0);
    // A list under "start" gives one entry per time, in the order written.
    EXPECT_EQ(l.starts, (std::vector<double>{0.0, 0.05}));
    EXPECT_DOUBLE_EQ(l.gain, 0.7);
    EXPECT_DOUBLE_EQ(l.drive, 1.5);
    // An envelope written as a list of pairs fills the points; the object form with "decay" is the
    // other way to write one.
    ASSERT_EQ(l.envelope.points.size(), 3u);
    ASSERT_EQ(l.filters.size(), 1u);
    EXPECT_EQ(l.filters[0].type, SoundTool::FilterType::Bandpass);
    EXPECT_DOUBLE_EQ(l.filters[0].q, 4.0);
    EXPECT_DOUBLE_EQ(recipe.reverb.damping, 0.5);
    EXPECT_DOUBLE_EQ(recipe.vary.time, 0.01);
    ASSERT_EQ(recipe.variants.size(), 2u);
    // This variant names no seed and gets 1, while the explicit 7 of the other is kept.
    EXPECT_EQ(recipe.variants[0].seed, 1u);
    EXPECT_EQ(recipe.variants[1].clip, "A_2");
    EXPECT_DOUBLE_EQ(recipe.variants[1].pitch, 1.05);
    EXPECT_DOUBLE_EQ(recipe.variants[1].stretch, 0.9);
    EXPECT_EQ(recipe.variants[1].seed, 7u);
}

// One faulty recipe and the message it must cause. The name becomes part of the test name, so it
// is limited to letters, digits and underscores.
struct BrokenRecipe {
    const char* name;
    std::string text;
    std::string where;    // the path in the message
    std::string problem;  // a fragment of the problem
};

class RecipeParserRejects : public ::testing::TestWithParam<BrokenRecipe> {};

// Passes only when parsing throws a RecipeError whose message begins with the file name and
// contains both fragments. An exception of another type is not caught here, and GoogleTest reports
// it as a failure.
TEST_P(RecipeParserRejects, NamingFilePlaceAndProblem) {
    const BrokenRecipe& broken = GetParam();
    try {
        ParseRecipe(broken.text, "content/sounds/Broken.json");
        // Reached only if the parser took the recipe; FAIL returns from the test at once.
        FAIL() << "accepted";
    } catch (const RecipeError& e) {
        std::string message = e.what();
        // Searching backwards from position 0 can match only at position 0, so this is a "starts
        // with" check.
        EXPECT_EQ(message.rfind("content/sounds/Broken.json: ", 0), 0u) << message;
        // A plain substring search: "layers[0]" would also be found in a message about
        // "layers[0].freq", so the longer paths are the stricter checks.
        EXPECT_NE(message.find(broken.where), std::string::npos) << message;
        EXPECT_NE(message.find(broken.problem), std::string::npos) << message;
    }
}

// A layer with nothing wrong in it, so that a case can fail only for what it breaks elsewhere. It
// has to be passed by hand because C++ cannot skip the first default argument to reach the later
// ones.
const std::string SINE = R"({ "wave": "sine", "freq": 440, "envelope": { "decay": 0.1 } })";

// The index in a path points at the entry where the mistake shows. In EnvelopeBackInTime the times
// are 0, 0.2 and 0.1, so point 2 is the first to step back; in ClipTwice the second mention is
// blamed, not the first. MissingLength has empty layers and variants as well, so it also fixes
// that the missing length is what gets reported. A new case should break a single thing, or it may
// pass on the wrong message.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, RecipeParserRejects,
    ::testing::Values(
        BrokenRecipe{"NotJson", R"({ "length": 0.2, )", "", "not valid JSON"},
        BrokenRecipe{"MissingLength", R"({ "layers": [], "variants": [] })", "", "missing \"length\""},
        BrokenRecipe{"UnknownKey", Recipe(SINE, R"([ { "clip": "Beep" } ])", R"("lenght": 1,)"), "", "unknown key \"lenght\""},
        BrokenRecipe{"UnknownWave", Recipe(R"({ "wave": "sinus", "freq": 440, "envelope": { "decay": 0.1 } })"), "layers[0].wave",
                     "\"sinus\" is not one of sine"},
        BrokenRecipe{"NegativeDecay", Recipe(R"({ "wave": "sine", "freq": 440, "envelope": { "decay": -1 } })"),
                     "layers[0].envelope.decay", "outside"},
        BrokenRecipe{"FrequencyAboveHearing", Recipe(R"({ "wave": "sine", "freq": 30000, "envelope": { "decay": 0.1 } })"),
                     "layers[0].freq", "outside"},
        BrokenRecipe{"ToneWithoutFrequency", Recipe(R"({ "wave": "square", "envelope": { "decay": 0.1 } })"), "layers[0]",
                     "missing \"freq\""},
        BrokenRecipe{"PitchedNoise", Recipe(R"({ "wave": "noise", "freq": 440, "envelope": { "decay": 0.1 } })"),
                     "layers[0].freq", "noise has no pitch"},
        BrokenRecipe{"EnvelopeNotFromZero", Recipe(R"({ "wave": "noise", "envelope": [[0.1, 1], [0.2, 0]] })"),
                     "layers[0].envelope[0]", "first point must be at time 0"},
        BrokenRecipe{"EnvelopeBackInTime", Recipe(R"({ "wave": "noise", "envelope": [[0, 0], [0.2, 1], [0.1, 0]] })"),
                     "layers[0].envelope[2]", "back in time"},
        BrokenRecipe{"UnknownFilter",
                     Recipe(R"({ "wave": "noise", "envelope": { "decay": 0.1 }, "filters": [ { "type": "notch", "cutoff": 100 } ] })"),
                     "layers[0].filters[0].type", "not one of"},
        BrokenRecipe{"NoLayers", R"({ "length": 0.2, "layers": [], "variants": [ { "clip": "A" } ] })", "layers",
                     "at least one layer"},
        BrokenRecipe{"LoopNotAFlag", Recipe(SINE, R"([ { "clip": "A" } ])", R"("loop": "yes",)"), "loop", "expected true or false"},
        BrokenRecipe{"NoVariants", Recipe(SINE, "[]"), "variants", "at least one variant"},
        BrokenRecipe{"BadClipName", Recipe(SINE, R"([ { "clip": "Pistol Fire" } ])"), "variants[0].clip", "not a clip name"},
        BrokenRecipe{"ClipTwice", Recipe(SINE, R"([ { "clip": "A" }, { "clip": "A" } ])"), "variants[1].clip", "listed twice"},
        BrokenRecipe{"NegativeSeed", Recipe(SINE, R"([ { "clip": "A", "seed": -3 } ])"), "variants[0].seed", "whole number"},
        BrokenRecipe{"PitchOutOfRange", Recipe(SINE, R"([ { "clip": "A", "pitch": 9 } ])"), "variants[0].pitch", "outside"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
