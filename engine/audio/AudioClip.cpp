/*
 * Turns WAV data into sound clips and shares them by path. Load completes the path, looks in the
 * cache, and on a miss reads the bytes and hands them to DecodeWav, which walks the RIFF chunks
 * and copies out the samples. The scene-data codec goes through Load too, so fields naming one
 * path share a clip until ClearCache. Failures come back as null, with a reason that Load logs.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Engine {
namespace {

// Keyed by the path with its ".wav", so "Sounds/Ding" and "Sounds/Ding.wav" find one entry.
std::map<std::string, AudioClipRef>& Cache() {
    static std::map<std::string, AudioClipRef> cache;
    return cache;
}

std::uint32_t Le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16 |
           static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

AudioClipRef Fail(std::string* error, const std::string& problem) {
    if (error != nullptr) *error = problem;
    return nullptr;
}

}  // namespace

// Frames() and Length() divide by the channel count and the rate, so zero or negative arguments
// become 1.
AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples)
    : name(std::move(name)), channels(channels > 0 ? channels : 1), sampleRate(sampleRate > 0 ? sampleRate : 1), samples(std::move(samples)) {}

AudioClip::~AudioClip() = default;

AudioClipRef AudioClip::DecodeWav(const std::string& name, const std::uint8_t* bytes, std::size_t size, std::string* error) {
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF/WAVE file");
    int channels = 0, rate = 0, bits = 0, format = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t at = 12;
    while (at + 8 <= size) {
        std::uint32_t chunkSize = Le32(bytes + at + 4);
        const std::uint8_t* body = bytes + at + 8;
        std::size_t available = size - at - 8;
        if (std::memcmp(bytes + at, "fmt ", 4) == 0) {
            if (chunkSize < 16 || available < 16) return Fail(error, "short fmt chunk");
            format = Le16(body);
            channels = Le16(body + 2);
            rate = static_cast<int>(Le32(body + 4));
            bits = Le16(body + 14);
        } else if (std::memcmp(bytes + at, "data", 4) == 0) {
            data = body;
            dataSize = chunkSize <= available ? chunkSize : available;  // a cut file keeps what it has
        }
        // RIFF pads odd-sized chunks to an even length: a 5-byte chunk moves on by 8 + 5 + 1 = 14
        // bytes.
        at += 8 + static_cast<std::size_t>(chunkSize) + (chunkSize & 1u);
    }
    // Format 1 is PCM. Without a fmt chunk, format is still 0 and the file is turned down here.
    if (format != 1 || bits != 16) return Fail(error, "only 16-bit PCM WAV is supported");
    if (channels != 1 && channels != 2) return Fail(error, "only mono and stereo WAV are supported");
    if (rate <= 0) return Fail(error, "bad sample rate");
    if (data == nullptr) return Fail(error, "no data chunk");
    // Rounds down to whole frames: 11 bytes of stereo hold 5 samples, of which 4 (2 frames) are
    // kept.
    std::size_t count = dataSize / 2 / static_cast<std::size_t>(channels) * static_cast<std::size_t>(channels);
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) samples[i] = static_cast<std::int16_t>(Le16(data + 2 * i));
    return std::make_shared<AudioClip>(name, channels, rate, std::move(samples));
}

AudioClipRef AudioClip::Load(const std::string& resourcePath) {
    std::string path = resourcePath;
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".wav") != 0) path += ".wav";
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string bytes;
    std::string problem;
    if (!Resources::ReadText(path, bytes, &problem)) {
        Log::Error("Audio clip '" + path + "' " + problem);
        return nullptr;
    }
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path becomes
    // the name.
    std::string name = resourcePath.substr(resourcePath.find_last_of('/') + 1);
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".wav") == 0) name.resize(name.size() - 4);
    std::string error;
    AudioClipRef clip = DecodeWav(name, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &error);
    if (!clip) {
        Log::Error("Audio clip '" + path + "': " + error);
        return nullptr;
    }
    // Reached on success alone, so a path that failed is read again at the next Load.
    cache[path] = clip;
    return clip;
}

// Clips still referenced elsewhere live on; a later Load of the same path makes a separate clip.
void AudioClip::ClearCache() { Cache().clear(); }

void FieldCodec<AudioClipRef>::Read(const Json& v, AudioClipRef& out, LoadContext& ctx) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    if (!v.is_string()) ctx.Fail("expected an audio clip path (\"Sounds/Name\") or null");
    out = AudioClip::Load(v.get<std::string>());
    if (!out) ctx.Fail("no audio clip '" + v.get<std::string>() + "'");
}

}  // namespace Engine
