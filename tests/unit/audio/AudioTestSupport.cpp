/*
 * Builds test sounds in memory: one function lays out a complete WAV file byte by byte for the
 * decoder, the other skips the file format and hands samples straight to a clip.
 */
#include "tests/unit/audio/AudioTestSupport.h"

namespace AudioTest {
namespace {

// Writes little-endian fields one after another into a buffer sized beforehand.
struct Writer {
    std::vector<std::uint8_t>& out;
    std::size_t at = 0;

    // Low byte first: 0x1234 with a count of 2 becomes 34 12. Nothing checks the end of `out`, so
    // its size must already cover every field.
    void Bytes(std::uint32_t v, int count) {
        for (int i = 0; i < count; ++i) out[at++] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    void Tag(const char* tag) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<std::uint8_t>(tag[i]);
    }
};

}  // namespace

std::vector<std::uint8_t> WavBytes(int channels, int sampleRate, const std::vector<std::int16_t>& samples, int bits) {
    // Samples take two bytes each whatever `bits` says; `bits` changes just the header fields.
    auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out(44 + dataSize);
    Writer w{out};
    w.Tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36.
    w.Bytes(36 + dataSize, 4);
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.Bytes(16, 4);
    w.Bytes(1, 2);  // PCM
    w.Bytes(static_cast<std::uint32_t>(channels), 2);
    w.Bytes(static_cast<std::uint32_t>(sampleRate), 4);
    w.Bytes(static_cast<std::uint32_t>(sampleRate * channels * bits / 8), 4);
    w.Bytes(static_cast<std::uint32_t>(channels * bits / 8), 2);
    w.Bytes(static_cast<std::uint32_t>(bits), 2);
    w.Tag("data");
    w.Bytes(dataSize, 4);
    for (std::int16_t s : samples) w.Bytes(static_cast<std::uint16_t>(s), 2);
    return out;
}

Engine::AudioClipRef ConstantClip(const std::string& name, float seconds, std::int16_t level, int sampleRate) {
    // A fractional sample count is cut off, not rounded.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * static_cast<float>(sampleRate)), level);
    return std::make_shared<Engine::AudioClip>(name, 1, sampleRate, std::move(samples));
}

}  // namespace AudioTest
