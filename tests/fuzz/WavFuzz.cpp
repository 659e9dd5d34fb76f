// Sound clips: WAV bytes.

#include "engine/audio/AudioClip.h"
#include "tests/fuzz/FuzzTarget.h"

// Feeds arbitrary bytes to the WAV decoder and, when a clip comes back, reads its length.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto clip = Engine::AudioClip::DecodeWav("fuzz", data, size);
    if (clip) (void)clip->Length();
    return 0;
}
