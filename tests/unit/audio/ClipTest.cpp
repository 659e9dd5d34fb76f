// WAV decoding and loading clips by resource path.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Resources.h"
#include "tests/unit/audio/AudioTestSupport.h"

namespace AudioTest {
namespace {

using Engine::AudioClip;

// Samples are interleaved, so the same 48000 values are 48000 mono frames, or 1 second at 48000
// Hz, but 24000 stereo frames, about 1.09 seconds at 22050 Hz.
TEST(ClipTest, MonoAndStereoLengthsComeFromFramesAndRate) {
    std::vector<std::int16_t> samples(48000, 100);
    auto bytes = WavBytes(1, 48000, samples);
    auto mono = AudioClip::DecodeWav("m", bytes.data(), bytes.size());
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->Channels(), 1);
    EXPECT_FLOAT_EQ(mono->Length(), 1.0f);
    bytes = WavBytes(2, 22050, samples);
    auto stereo = AudioClip::DecodeWav("s", bytes.data(), bytes.size());
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->Channels(), 2);
    EXPECT_EQ(stereo->Frames(), 24000u);
    EXPECT_NEAR(stereo->Length(), 24000.0f / 22050.0f, 1e-6f);
    EXPECT_EQ(stereo->Samples()[1], 100);
}

TEST(ClipTest, RejectsWhatItCannotPlay) {
    std::vector<std::int16_t> samples(100, 0);
    std::string error;
    // The header alone claims 8 bits here, which is enough for the decoder to refuse it and name
    // the format it wants.
    auto eightBit = WavBytes(1, 8000, samples, 8);
    EXPECT_EQ(AudioClip::DecodeWav("x", eightBit.data(), eightBit.size(), &error), nullptr);
    EXPECT_NE(error.find("16-bit"), std::string::npos);
    auto sixChannels = WavBytes(6, 8000, samples);
    EXPECT_EQ(AudioClip::DecodeWav("x", sixChannels.data(), sixChannels.size(), &error), nullptr);
    // A RIFF container of another kind: the tag after the size is not WAVE.
    const std::uint8_t garbage[] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '};
    EXPECT_EQ(AudioClip::DecodeWav("x", garbage, sizeof garbage, &error), nullptr);
    // The same bytes at full length are well formed. Twenty bytes cover the 12-byte RIFF header
    // and the tag and size of the format chunk, but none of its fields.
    auto good = WavBytes(1, 8000, samples);
    EXPECT_EQ(AudioClip::DecodeWav("x", good.data(), 20, &error), nullptr);  // cut inside the header
}

// A stereo frame takes 4 bytes, so 2000 data bytes make 500 frames. With 3 bytes gone, 1997
// remain: 499 whole frames and one stray byte, which is dropped although the header still
// announces 2000.
TEST(ClipTest, TruncatedDataKeepsTheWholeFramesItHas) {
    std::vector<std::int16_t> samples(1000, 7);
    auto bytes = WavBytes(2, 8000, samples);
    bytes.resize(bytes.size() - 3);
    auto clip = AudioClip::DecodeWav("cut", bytes.data(), bytes.size());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Frames(), 499u);
}

TEST(ClipTest, LoadsSoundsByResourcePathOnce) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("rollfire_clip_test_" + std::to_string(::getpid()));
    fs::create_directories(root / "Sounds");
    auto bytes = WavBytes(1, 48000, std::vector<std::int16_t>(12000, 1));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything loads it.
    std::ofstream(root / "Sounds" / "Ding.wav", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::string previous = Engine::Resources::Root();
    Engine::Resources::SetRoot(root.string());
    // Clips cached under the previous root must not answer for this one. The second clearing below
    // keeps this clip from reaching later tests.
    AudioClip::ClearCache();
    auto clip = AudioClip::Load("Sounds/Ding");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "Ding");
    EXPECT_FLOAT_EQ(clip->Length(), 0.25f);
    // Compares pointers: a second load must return the same clip object, not an equal copy.
    EXPECT_EQ(AudioClip::Load("Sounds/Ding"), clip);
    EXPECT_EQ(AudioClip::Load("Sounds/Missing"), nullptr);
    EXPECT_EQ(AudioClip::Load("../Sounds/Ding"), nullptr);
    AudioClip::ClearCache();
    Engine::Resources::SetRoot(previous);
    fs::remove_all(root);
}

}  // namespace
}  // namespace AudioTest
