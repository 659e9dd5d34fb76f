// The clips the build wrote into the content root: one per sound member, each in the game's
// format, of a sensible length, levelled, clean, and with numbered variants that differ.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "tests/unit/content_sound/ClipMetrics.h"
#include "tests/unit/content_sound/ClipTable.h"
#include "tests/unit/content_sound/ContentPaths.h"
#include "tools/sound/RecipeParser.h"
#include "tools/sound/Wav.h"

namespace {
using SoundCheck::ClipFamily;
using SoundCheck::ExpectedClip;
using SoundTool::WavData;

// Required of every clip and loop here; the low-pass measurements further down rely on it too.
constexpr int SAMPLE_RATE = 48000;
// -1 dBFS is the target peak; rounding to 16 bits moves it by far less than this.
constexpr double PEAK_TOLERANCE_DB = 0.2;
// As a fraction, -45 dB is about 0.0056 of full scale. The peak check alone would accept a clip
// that is one spike in near silence; this floor does not.
constexpr double MIN_RMS_DB = -45.0;
constexpr double MAX_MEAN = 0.003;  // about -50 dBFS
constexpr double MAX_EDGE = 0.01;   // the fades bring both ends to (near) zero
// Identical clips correlate at 1, and so do clips that differ only in volume, because the measure
// is normalised. A louder copy therefore does not count as another take.
constexpr double MAX_TAKE_CORRELATION = 0.8;

WavData LoadClip(const std::string& name) { return SoundTool::ReadWav(SoundCheck::ContentSounds() / (name + ".wav")); }

// Takes one sample per frame, which holds for mono. The cast keeps the fraction: 12000 samples at
// 48000 Hz give 0.25, where integer division would give 0.
double Seconds(const WavData& wav) { return static_cast<double>(wav.samples.size()) / wav.sampleRate; }

// Instantiated once per table entry, so a bad clip fails under its own name and the others still
// run.
class ContentClip : public ::testing::TestWithParam<ExpectedClip> {};

TEST_P(ContentClip, IsA48kHzMono16BitClipOfItsLength) {
    const ExpectedClip& clip = GetParam();
    WavData wav = LoadClip(clip.name);
    EXPECT_EQ(wav.sampleRate, SAMPLE_RATE);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bitsPerSample, 16);
    EXPECT_GE(Seconds(wav), clip.minSeconds);
    EXPECT_LE(Seconds(wav), clip.maxSeconds);
}

TEST_P(ContentClip, IsLevelledAudibleAndClean) {
    WavData wav = LoadClip(GetParam().name);
    // Must stop the test here: front() and back() below are undefined on an empty vector.
    ASSERT_FALSE(wav.samples.empty());
    // With the tolerance, the largest sample has to lie between about 0.871 and 0.912 of full
    // scale.
    EXPECT_NEAR(SoundCheck::Decibels(SoundCheck::Peak(wav.samples)), -1.0, PEAK_TOLERANCE_DB);
    EXPECT_GT(SoundCheck::Decibels(SoundCheck::Rms(wav.samples)), MIN_RMS_DB);
    EXPECT_LT(std::abs(SoundCheck::Mean(wav.samples)), MAX_MEAN);
    // A limit of 0.01 allows an end sample of up to 327 steps out of 32768.
    EXPECT_LT(std::abs(wav.samples.front()) / 32768.0, MAX_EDGE);
    EXPECT_LT(std::abs(wav.samples.back()) / 32768.0, MAX_EDGE);
}

TEST_P(ContentClip, HasNoFlatToppedPeaks) {
    // Clipping shows as runs of equal samples at the extreme.
    WavData wav = LoadClip(GetParam().name);
    int extreme = 0;
    // Widened to int before abs, so that -32768 has a positive counterpart and std::max gets two
    // values of one type.
    for (std::int16_t s : wav.samples) extreme = std::max(extreme, std::abs(static_cast<int>(s)));
    // A clip levelled to -1 dB tops out near 29204, so a sample at either end of the 16-bit range
    // means the levelling did not hold.
    ASSERT_LT(extreme, 32767);
    int run = 0;
    int longest = 0;
    for (std::int16_t s : wav.samples) {
        // Counts neighbours that sit at the extreme and starts over at any other value. With an
        // extreme of 100, the samples 99, 100, 100, 98 give a run of 2, which a rounded crest may
        // have; a third 100 would fail.
        run = std::abs(static_cast<int>(s)) == extreme ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_LT(longest, 3);
}

// GoogleTest accepts only letters, digits and underscores in these names, so a clip name has to
// keep to them.
INSTANTIATE_TEST_SUITE_P(EverySound, ContentClip, ::testing::ValuesIn(SoundCheck::ExpectedClips()),
                         [](const auto& info) { return info.param.name; });

// A set drops repeats, so equal sizes prove that no name is listed twice. The fixed 99 has to
// change together with the table when a sound is added or removed.
TEST(ContentClipTable, NamesEverySoundMemberButNoneOnce) {
    std::set<std::string> names;
    for (const ExpectedClip& clip : SoundCheck::ExpectedClips()) names.insert(clip.name);
    EXPECT_EQ(names.size(), SoundCheck::ExpectedClips().size());
    EXPECT_EQ(names.size(), 99u);
    EXPECT_EQ(names.count("None"), 0u);
}

// Comparing whole sets catches both directions: a sound without a recipe and a recipe for a clip
// that the table lacks. A clip declared by two recipes collapses into one entry here; the tool's
// own test covers that case.
TEST(ContentRecipes, DeclareExactlyTheClipsTheGameLoads) {
    std::set<std::string> declared;
    for (const auto& entry : std::filesystem::directory_iterator(SoundCheck::RecipeFolder())) {
        if (entry.path().extension() != ".json") continue;
        for (const auto& variant : SoundTool::LoadRecipe(entry.path()).variants) declared.insert(variant.clip);
    }
    std::set<std::string> expected;
    for (const ExpectedClip& clip : SoundCheck::ExpectedClips()) expected.insert(clip.name);
    EXPECT_EQ(declared, expected);
}

class ClipFamilyVariants : public ::testing::TestWithParam<ClipFamily> {};

TEST_P(ClipFamilyVariants, AreDifferentTakes) {
    const auto& clips = GetParam().clips;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        WavData a = LoadClip(clips[i]);
        // Starting at i + 1 takes each pair once and never a clip with itself, which would
        // correlate at 1. The eleven Minion_Sword takes make 55 pairs.
        for (std::size_t j = i + 1; j < clips.size(); ++j) {
            WavData b = LoadClip(clips[j]);
            EXPECT_LT(SoundCheck::DifferenceCorrelation(a.samples, b.samples), MAX_TAKE_CORRELATION)
                << clips[i] << " and " << clips[j] << " sound the same";
        }
    }
}

// A family of one has no pair to compare, so its test would pass without checking anything.
std::vector<ClipFamily> FamiliesWithVariants() {
    std::vector<ClipFamily> families;
    for (const ClipFamily& family : SoundCheck::ClipFamilies()) {
        if (family.clips.size() > 1) families.push_back(family);
    }
    return families;
}

INSTANTIATE_TEST_SUITE_P(NumberedVariants, ClipFamilyVariants, ::testing::ValuesIn(FamiliesWithVariants()),
                         [](const auto& info) { return info.param.clips.front(); });

TEST(WeaponShots, AreTellApartByLengthWeightAndTexture) {
    WavData pistol = LoadClip("Pistol_Fire");
    WavData rifle = LoadClip("Rifle_Fire");
    WavData shotgun = LoadClip("Shotgun_Fire");
    // The rifle repeats fast and is the shortest; the shotgun is the big one.
    EXPECT_LT(Seconds(rifle), Seconds(pistol));
    // The table does not settle the order by itself: a rifle shot may last 0.25 s and a pistol
    // shot 0.15 s and both be within bounds. Hence the direct comparisons.
    EXPECT_LT(Seconds(pistol), Seconds(shotgun));
    double shotgunLow = SoundCheck::LowShare(shotgun.samples, SAMPLE_RATE, 200.0);
    EXPECT_GT(shotgunLow, SoundCheck::LowShare(pistol.samples, SAMPLE_RATE, 200.0));
    EXPECT_GT(shotgunLow, SoundCheck::LowShare(rifle.samples, SAMPLE_RATE, 200.0));
    EXPECT_LT(SoundCheck::DifferenceCorrelation(pistol.samples, rifle.samples), MAX_TAKE_CORRELATION);
    EXPECT_LT(SoundCheck::DifferenceCorrelation(pistol.samples, shotgun.samples), MAX_TAKE_CORRELATION);
}

// The music loops: 16 to 30 s, levelled, and seamless: the step from the last sample back to the
// first is no bigger than the steps the music takes anyway.
TEST(ContentMusic, LoopsAreLevelledAndSeamless) {
    for (const char* name : {"Music_Menu", "Music_Level"}) {
        WavData wav = SoundTool::ReadWav(SoundCheck::ContentMusic() / (std::string(name) + ".wav"));
        ASSERT_FALSE(wav.samples.empty()) << name;
        EXPECT_EQ(wav.sampleRate, SAMPLE_RATE);
        EXPECT_GE(Seconds(wav), 16.0) << name;
        EXPECT_LE(Seconds(wav), 30.0) << name;
        EXPECT_NEAR(SoundCheck::Decibels(SoundCheck::Peak(wav.samples)), -1.0, PEAK_TOLERANCE_DB) << name;
        EXPECT_LT(std::abs(SoundCheck::Mean(wav.samples)), MAX_MEAN) << name;
        std::vector<int> steps;
        for (std::size_t i = 1; i < wav.samples.size(); ++i)
            steps.push_back(std::abs(wav.samples[i] - wav.samples[i - 1]));
        // Puts the 99th-percentile step at its sorted position without sorting the rest. A 16 s
        // loop has 767999 steps, so the index is 760319 and about one step in a hundred is larger.
        // Taking the percentile and not the maximum keeps a single sharp attack in the music from
        // excusing a click at the seam.
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100), steps.end());
        int usual = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(wav.samples.front() - wav.samples.back()), usual) << name << ": a click at the loop point";
    }
}

}  // namespace
