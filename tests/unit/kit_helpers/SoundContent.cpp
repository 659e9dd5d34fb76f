/*
 * Writes silent WAV files into a temporary content folder so that sound code can load real clips.
 * The clip bytes are built once in memory, then written under each sound member's name except
 * those the caller leaves out.
 */
#include "tests/unit/kit_helpers/SoundContent.h"

#include <algorithm>
#include <cstdint>

namespace KitHelpersTest {
namespace {
constexpr int SAMPLE_RATE = 48000;

void PutLe(std::string& out, std::uint32_t value, int bytes) {
    // Lowest byte first, as WAV requires: 48000 in four bytes becomes 80 BB 00 00.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string SilentWav(float seconds) {
    auto frames = static_cast<std::uint32_t>(seconds * SAMPLE_RATE);
    // Two bytes per mono 16-bit frame, so 0.5 s is 24000 frames and 48000 bytes.
    std::uint32_t dataBytes = frames * 2;
    std::string wav = "RIFF";
    // The RIFF size leaves out its own first 8 bytes, so 36 covers the remaining header.
    PutLe(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    PutLe(wav, 16, 4);
    PutLe(wav, 1, 2);  // PCM
    PutLe(wav, 1, 2);  // mono
    PutLe(wav, SAMPLE_RATE, 4);
    PutLe(wav, SAMPLE_RATE * 2, 4);
    PutLe(wav, 2, 2);
    PutLe(wav, 16, 2);
    wav += "data";
    PutLe(wav, dataBytes, 4);
    wav.append(dataBytes, '\0');
    return wav;
}
}  // namespace

void WriteSoundClips(TestSupport::TempContent& content, float seconds, std::initializer_list<Sound_Manager::Sound> missing) {
    std::string wav = SilentWav(seconds);
    // Starts at 1, so the member with value 0 gets no file.
    for (int i = 1; i < Sound_Manager::SOUND_COUNT; ++i) {
        auto sound = static_cast<Sound_Manager::Sound>(i);
        if (std::find(missing.begin(), missing.end(), sound) != missing.end()) continue;
        content.Write(std::string("Sounds/") + Sound_Manager::SoundName(sound) + ".wav", wav);
    }
}

}  // namespace KitHelpersTest
