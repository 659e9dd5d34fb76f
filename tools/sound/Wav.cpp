/*
 * Converts between 16-bit samples and WAV files, building or reading the whole file in memory. The
 * writer emits one fixed layout: a 44-byte header, then the samples. The reader walks the chunks
 * instead, so it copes with extra ones, but it needs the format chunk before the data. Failures in
 * both directions are raised as WavError.
 */
#include "tools/sound/Wav.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace SoundTool {
namespace {
constexpr std::uint16_t PCM_FORMAT = 1;
constexpr std::uint32_t FMT_CHUNK_SIZE = 16;

// RIFF is little-endian whatever the machine.
void Put16(std::vector<char>& out, std::uint32_t v) {
    // The low byte goes first: 0x1234 is stored as 34 12.
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::vector<char>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// Goes from the last byte to the first, so the bytes 34 12 give 0x1234. The bounds check makes a
// field cut off by the end of the file an error.
std::uint32_t Get(const std::vector<unsigned char>& in, std::size_t at, int bytes) {
    if (at + static_cast<std::size_t>(bytes) > in.size()) throw WavError("truncated WAV file");
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | in[at + static_cast<std::size_t>(i)];
    return v;
}
// Unlike Get, this answers false when fewer than four bytes remain.
bool TagAt(const std::vector<unsigned char>& in, std::size_t at, const char* tag) {
    return at + 4 <= in.size() && std::memcmp(in.data() + at, tag, 4) == 0;
}
}  // namespace

void WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples, int sampleRate) {
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, so it is the 44 header bytes less 8,
    // plus the data.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, FMT_CHUNK_SIZE);
    Put16(out, PCM_FORMAT);
    Put16(out, 1);  // mono
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate) * 2);  // bytes per second
    Put16(out, 2);                                            // bytes per frame
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // One check covers a failed open as well, since the stream then stays in its failed state
    // through the write.
    if (!file) throw WavError("cannot write " + path.string());
}

WavData ReadWav(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw WavError("cannot open " + path.string());
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::vector<unsigned char> in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!TagAt(in, 0, "RIFF") || !TagAt(in, 8, "WAVE")) throw WavError(path.string() + " is not a WAV file");
    WavData wav;
    bool haveFormat = false;
    // Chunks begin after the 12 bytes of "RIFF", size and "WAVE". The loop goes on only while a
    // full 8-byte chunk header is left.
    for (std::size_t at = 12; at + 8 <= in.size();) {
        std::uint32_t size = Get(in, at + 4, 4);
        std::size_t body = at + 8;
        if (TagAt(in, at, "fmt ")) {
            // Offsets within the chunk: format at 0, channels at 2, sample rate at 4 and bits per
            // sample at 14. The fields between them are not read.
            if (Get(in, body, 2) != PCM_FORMAT) throw WavError(path.string() + " is not PCM");
            wav.channels = static_cast<int>(Get(in, body + 2, 2));
            wav.sampleRate = static_cast<int>(Get(in, body + 4, 4));
            wav.bitsPerSample = static_cast<int>(Get(in, body + 14, 2));
            haveFormat = true;
        } else if (TagAt(in, at, "data")) {
            if (!haveFormat || wav.bitsPerSample != 16) throw WavError(path.string() + " is not 16-bit PCM");
            // Checked before the resize, so a size larger than the file does not lead to a huge
            // allocation.
            if (body + size > in.size()) throw WavError("truncated WAV file");
            wav.samples.resize(size / 2);
            for (std::size_t i = 0; i < wav.samples.size(); ++i) {
                wav.samples[i] = static_cast<std::int16_t>(Get(in, body + 2 * i, 2));
            }
            return wav;
        }
        // Adding the lowest bit rounds up to even: a chunk of 5 bytes takes up 6. Unknown chunks
        // are skipped this way too.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    throw WavError(path.string() + " has no data chunk");
}

}  // namespace SoundTool
