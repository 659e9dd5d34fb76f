#pragma once
// Mono 16-bit PCM WAV files: the writer the tool uses and a reader for checking its output.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace SoundTool {

struct WavData {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::vector<std::int16_t> samples;  // interleaved when channels > 1
};

class WavError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples, int sampleRate);
// Reads 16-bit PCM; other formats and damaged files raise WavError.
WavData ReadWav(const std::filesystem::path& path);

}  // namespace SoundTool
