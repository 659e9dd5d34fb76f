// The synthesiser's parts: glides, envelopes, filters, variants, rendering, levelling and WAV.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "tests/unit/content_sound/ClipMetrics.h"
#include "tools/sound/Biquad.h"
#include "tools/sound/Mastering.h"
#include "tools/sound/RecipeParser.h"
#include "tools/sound/Synth.h"
#include "tools/sound/Wav.h"

namespace {
using namespace SoundTool;
constexpr double PI = 3.14159265358979323846;

TEST(Glide, MovesGeometricallyOrLinearlyAfterItsDelay) {
    // The 0.1 is the delay and the 0.2 the duration. At 0.2 s the glide is (0.2 - 0.1) / 0.2 = 0.5
    // of the way: 400 * (100 / 400)^0.5 = 200 geometrically, 400 - 0.5 * 300 = 250 linearly. At
    // 0.05 s it is still waiting, and by 0.5 s it has been over since 0.3 s.
    Glide glide{400.0, 100.0, 0.1, 0.2, false};
    EXPECT_DOUBLE_EQ(glide.At(0.05), 400.0);
    EXPECT_NEAR(glide.At(0.2), 200.0, 1e-9);  // halfway, geometric mean
    EXPECT_DOUBLE_EQ(glide.At(0.5), 100.0);
    glide.linear = true;
    EXPECT_NEAR(glide.At(0.2), 250.0, 1e-9);
}

TEST(Envelope, PercussiveDecayReachesMinus60DbAtItsDecayTime) {
    Envelope envelope;
    envelope.attack = 0.01;
    envelope.hold = 0.02;
    envelope.decay = 0.5;
    // Halfway up a linear attack. The hold then lasts until 0.03 s, and the decay time counts from
    // there, so -60 dB, a factor of 0.001, falls at 0.01 + 0.02 + 0.5 = 0.53 s.
    EXPECT_NEAR(envelope.At(0.005), 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(envelope.At(0.02), 1.0);
    EXPECT_NEAR(envelope.At(0.53), 0.001, 1e-9);
}

TEST(Envelope, PointsAreJoinedByLinesAndHoldTheLastLevel) {
    Envelope envelope;
    envelope.points = {{0.0, 0.0}, {0.1, 1.0}, {0.3, 0.5}};
    EXPECT_NEAR(envelope.At(0.05), 0.5, 1e-9);
    // Midway between the points at 0.1 and 0.3 s, so midway between the levels 1.0 and 0.5.
    EXPECT_NEAR(envelope.At(0.2), 0.75, 1e-9);
    EXPECT_DOUBLE_EQ(envelope.At(1.0), 0.5);
    // The last level is 0.5, not zero, and it is held, so the envelope has no end.
    EXPECT_TRUE(std::isinf(envelope.End()));
}

// Steady-state gain of a filter for a sine at `hertz`.
double Gain(FilterType type, double cutoff, double hertz) {
    Biquad filter(type, 0.707, SAMPLE_RATE);
    filter.SetCutoff(cutoff);
    double peak = 0.0;
    for (int n = 0; n < SAMPLE_RATE / 2; ++n) {
        double y = filter.Process(std::sin(2.0 * PI * hertz * n / SAMPLE_RATE));
        // Skips the first quarter second, in which the filter is still settling from its zero
        // state. At 10 kHz the samples fall on 24 evenly spaced phases, so the peak read is at
        // least cos(7.5°) = 0.991 of the true one, inside the 0.02 tolerance used below.
        if (n > SAMPLE_RATE / 4) peak = std::max(peak, std::fabs(y));
    }
    return peak;
}

TEST(Biquad, PassesItsBandAndStopsTheRest) {
    EXPECT_NEAR(Gain(FilterType::Lowpass, 1000.0, 100.0), 1.0, 0.02);
    EXPECT_LT(Gain(FilterType::Lowpass, 1000.0, 10000.0), 0.02);
    EXPECT_NEAR(Gain(FilterType::Highpass, 1000.0, 10000.0), 1.0, 0.02);
    EXPECT_LT(Gain(FilterType::Highpass, 1000.0, 100.0), 0.02);
    EXPECT_NEAR(Gain(FilterType::Bandpass, 1000.0, 1000.0), 1.0, 0.02);
    // The bound is looser here because a second-order band-pass falls by only 20 dB per decade,
    // against 40 dB for the low-pass and high-pass. Ten times above the centre, with a Q of 0.707,
    // the gain is about 0.14.
    EXPECT_LT(Gain(FilterType::Bandpass, 1000.0, 10000.0), 0.2);
}

TEST(Mastering, LevelsToMinusOneDbAndRemovesOffset) {
    std::vector<double> samples(SAMPLE_RATE / 4);
    // The offset outweighs the tone. If it were merely scaled along with the peak of 0.7, the mean
    // would come out near 0.64.
    for (std::size_t n = 0; n < samples.size(); ++n) samples[n] = 0.5 + 0.2 * std::sin(2.0 * PI * 440.0 * n / SAMPLE_RATE);
    std::vector<std::int16_t> out = Master(samples, SAMPLE_RATE);
    ASSERT_EQ(out.size(), samples.size());
    EXPECT_NEAR(SoundCheck::Decibels(SoundCheck::Peak(out)), -1.0, 0.01);
    EXPECT_LT(std::fabs(SoundCheck::Mean(out)), 0.002);
    EXPECT_EQ(out.front(), 0);
    EXPECT_EQ(out.back(), 0);
}

TEST(Mastering, KeepsTheSilenceAfterALowSoundSilent) {
    // A decaying 40 Hz thump on a slow swell (like brown noise, too slow for the high-pass):
    // its mean must go without leaving an offset in the silence that follows.
    std::vector<double> samples(SAMPLE_RATE / 2, 0.0);
    // Fills the first 0.125 s of the half second. The 2 Hz swell completes only a quarter cycle in
    // that time and never goes negative, so the sound has a large mean.
    for (std::size_t n = 0; n < samples.size() / 4; ++n) {
        double t = static_cast<double>(n) / SAMPLE_RATE;
        samples[n] = std::sin(2.0 * PI * 2.0 * t) + std::exp(-t * 40.0) * std::sin(2.0 * PI * 40.0 * t);
    }
    std::vector<std::int16_t> out = Master(samples, SAMPLE_RATE);
    // Less than a third of one 16-bit step, which is about 3.1e-5.
    EXPECT_LT(std::fabs(SoundCheck::Mean(out)), 1e-5);
    std::vector<std::int16_t> tail(out.end() - SAMPLE_RATE / 8, out.end());
    // Exactly zero, not merely quiet: subtracting one constant from the whole clip would fix the
    // mean but shift these samples.
    EXPECT_EQ(SoundCheck::Peak(tail), 0.0);
}

TEST(Mastering, RefusesSilence) {
    // Neither an all-zero clip nor an empty one has a peak that could be scaled to -1 dB.
    EXPECT_THROW(Master(std::vector<double>(1000, 0.0), SAMPLE_RATE), SilentClipError);
    EXPECT_THROW(Master({}, SAMPLE_RATE), SilentClipError);
}

// The hold is as long as the clip, so the tone stays at full level to the end. The low-pass sits
// well above the tone and gives the variants a cutoff to scale.
Recipe ToneRecipe() {
    return ParseRecipe(R"({ "length": 0.5,
        "layers": [ { "wave": "sine", "freq": 1000, "envelope": { "attack": 0.01, "hold": 0.5, "decay": 1 },
                      "filters": [ { "type": "lowpass", "cutoff": 4000 } ] } ],
        "variants": [ { "clip": "Tone" }, { "clip": "Tone_2", "pitch": 1.05, "stretch": 2 } ] })",
                       "tone.json");
}

TEST(ApplyVariant, PitchScalesFrequenciesAndCutoffsAndStretchScalesTimes) {
    Recipe recipe = ToneRecipe();
    Recipe out = ApplyVariant(recipe, recipe.variants[1]);
    // A stretch of 2 doubles the length and the hold, both 0.5 s; a pitch of 1.05 takes 1000 Hz to
    // 1050 and the cutoff from 4000 to 4200, so the tone keeps its timbre.
    EXPECT_DOUBLE_EQ(out.length, 1.0);
    EXPECT_DOUBLE_EQ(out.layers[0].frequency.from, 1050.0);
    EXPECT_DOUBLE_EQ(out.layers[0].filters[0].cutoff.from, 4200.0);
    EXPECT_DOUBLE_EQ(out.layers[0].envelope.hold, 1.0);
}

TEST(RenderMix, PlaysTheToneAtTheVariantsPitch) {
    Recipe recipe = ToneRecipe();
    double base = SoundCheck::ZeroCrossingRate(RenderMix(ApplyVariant(recipe, recipe.variants[0]), 1), SAMPLE_RATE);
    double raised = SoundCheck::ZeroCrossingRate(RenderMix(ApplyVariant(recipe, recipe.variants[1]), 1), SAMPLE_RATE);
    // A sine changes sign twice a cycle, so 1000 Hz gives 2000 changes per second. The rate is per
    // second, so the doubled length of the second variant does not affect the ratio.
    EXPECT_NEAR(base, 2000.0, 20.0);
    EXPECT_NEAR(raised / base, 1.05, 0.01);
}

TEST(RenderClip, IsTheSameForTheSameSeedAndDiffersForAnother) {
    Recipe recipe = ParseRecipe(R"({ "length": 0.1, "layers": [ { "wave": "pink", "envelope": { "decay": 0.1 } } ],
        "variants": [ { "clip": "A", "seed": 5 }, { "clip": "B", "seed": 5 }, { "clip": "C", "seed": 6 } ] })",
                                "noise.json");
    auto a = RenderClip(recipe, recipe.variants[0]);
    // The clip names differ and the seed does not, so the name must have no influence on the
    // noise.
    EXPECT_EQ(a, RenderClip(recipe, recipe.variants[1]));
    EXPECT_LT(SoundCheck::DifferenceCorrelation(a, RenderClip(recipe, recipe.variants[2])), 0.5);
}

TEST(RenderMix, PlacesEachStartOfALayer) {
    Recipe recipe = ParseRecipe(R"({ "length": 0.4, "layers": [ { "wave": "noise", "start": [0.1, 0.3],
        "envelope": { "attack": 0.0, "decay": 0.01 } } ], "variants": [ { "clip": "A" } ] })",
                                "clicks.json");
    std::vector<double> mix = RenderMix(recipe, 1);
    auto energy = [&](double from, double to) {
        double sum = 0.0;
        for (auto n = static_cast<std::size_t>(from * SAMPLE_RATE); n < static_cast<std::size_t>(to * SAMPLE_RATE); ++n) sum += mix[n] * mix[n];
        return sum;
    };
    // The silent stretches must be exactly zero. Between the two hits this means that the layer
    // stops once its envelope is over and does not trail off for ever.
    EXPECT_EQ(energy(0.0, 0.1), 0.0);
    EXPECT_GT(energy(0.1, 0.12), 1.0);
    EXPECT_EQ(energy(0.2, 0.3), 0.0);
    EXPECT_GT(energy(0.3, 0.32), 1.0);
}

TEST(RenderClip, ALoopWrapsItsTailOntoItsStartAndHasNoFades) {
    // A tone that starts 0.1 s before the end and rings for 0.3 s: as a loop its last 0.2 s sound at the
    // start and the end runs into the start without a step; as a plain clip the start is silent.
    const std::string layers = R"("layers": [ { "wave": "sine", "freq": 220, "start": 0.4,
        "envelope": [[0, 0], [0.01, 1], [0.25, 1], [0.3, 0]] } ], "variants": [ { "clip": "A" } ] })";
    Recipe loop = ParseRecipe(R"({ "length": 0.5, "loop": true, )" + layers, "loop.json");
    Recipe plain = ParseRecipe(R"({ "length": 0.5, )" + layers, "plain.json");
    auto looped = RenderClip(loop, loop.variants[0]);
    auto cut = RenderClip(plain, plain.variants[0]);
    // Wrapping adds the tail onto the start and does not lengthen the clip. The tone begins at 0.4
    // s and rings until 0.7 s, so 0.2 s of it lie past the end.
    ASSERT_EQ(looped.size(), static_cast<std::size_t>(0.5 * SAMPLE_RATE));
    ASSERT_EQ(cut.size(), looped.size());
    auto peak = [](const std::vector<std::int16_t>& s, double from, double to) {
        int most = 0;
        for (auto n = static_cast<std::size_t>(from * SAMPLE_RATE); n < static_cast<std::size_t>(to * SAMPLE_RATE); ++n)
            most = std::max(most, std::abs(static_cast<int>(s[n])));
        return most;
    };
    // At the loop's start the envelope is already 0.1 s in and stays at full level until 0.25 s,
    // which is 0.15 s into the loop; hence the window.
    EXPECT_GT(peak(looped, 0.0, 0.15), 20000);
    EXPECT_LT(peak(cut, 0.0, 0.15), 100);
    // 220 Hz at full level moves at most 2π·220/48000 of full scale a sample: the seam is no bigger.
    int step = std::abs(static_cast<int>(looped.front()) - static_cast<int>(looped.back()));
    // The slope works out at about 943 steps per sample, and the 50 is slack on top.
    EXPECT_LT(step, static_cast<int>(32767 * 2 * PI * 220 / SAMPLE_RATE) + 50);
    // These 5 ms hold a little more than one cycle of 220 Hz, so a crest is sure to fall inside.
    EXPECT_GT(peak(looped, 0.495, 0.5), 20000) << "a loop is not faded out at its end";
}

class WavFile : public ::testing::Test {
protected:
    // Set while GoogleTest constructs the fixture, when the current test is already known. The
    // test's name in the path keeps the two tests' files apart.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("rollfire_wav_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".wav");
    void TearDown() override { std::filesystem::remove(path); }
};

TEST_F(WavFile, RoundTripsSamplesAndFormat) {
    std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 1234, -4321};
    WriteWav(path, samples, SAMPLE_RATE);
    // A 44-byte header and two bytes per sample: 58 bytes for these seven.
    EXPECT_EQ(std::filesystem::file_size(path), 44u + 2u * samples.size());
    WavData wav = ReadWav(path);
    EXPECT_EQ(wav.sampleRate, SAMPLE_RATE);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bitsPerSample, 16);
    EXPECT_EQ(wav.samples, samples);
}

TEST_F(WavFile, RejectsWhatIsNotAWholeWav) {
    // The temporary stream closes at the end of the statement, so the bytes are on file before
    // ReadWav opens it. Opening it again below truncates the old content.
    std::ofstream(path, std::ios::binary) << "RIFF....WAVEfmt ";
    EXPECT_THROW(ReadWav(path), WavError);
    std::ofstream(path, std::ios::binary) << "hello";
    EXPECT_THROW(ReadWav(path), WavError);
    WriteWav(path, std::vector<std::int16_t>(100, 7), SAMPLE_RATE);
    // The full file has 44 + 200 = 244 bytes. After the cut the header still announces 200 bytes
    // of samples, but only 56 follow it.
    std::filesystem::resize_file(path, 100);
    EXPECT_THROW(ReadWav(path), WavError);
}

}  // namespace
