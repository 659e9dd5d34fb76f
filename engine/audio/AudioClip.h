#pragma once
// A sound: 16-bit PCM samples (mono or stereo, interleaved) read from a WAV file. Clips are loaded
// by resource path, "Sounds/Pistol_Fire" reading "Sounds/Pistol_Fire.wav" under the content root,
// once; the clip's name is the last part of the path.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/FieldCodec.h"

namespace Engine {

class AudioClip {
public:
    AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The clip at a resource path (".wav" added when missing); null (reason logged) when there is
    // none or it is not a 16-bit PCM WAV. Missing clips are not logged: callers decide.
    static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
    // Decodes WAV bytes; null with `error` set when they are not 16-bit PCM mono or stereo.
    static std::shared_ptr<AudioClip> DecodeWav(const std::string& name, const std::uint8_t* bytes, std::size_t size,
                                                std::string* error = nullptr);
    static void ClearCache();

    const std::string& Name() const { return name; }
    int Channels() const { return channels; }
    int Frequency() const { return sampleRate; }
    // Sample frames (one sample per channel each).
    std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    // Seconds.
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(sampleRate); }
    const std::vector<std::int16_t>& Samples() const { return samples; }

    // Backend bookkeeping: the audio device's buffer made from these samples.
    std::uint32_t backendBuffer = 0;
    std::uint64_t backendOwner = 0;  // serial number of the backend that made backendBuffer

private:
    std::string name;
    int channels;
    int sampleRate;
    std::vector<std::int16_t> samples;
};

using AudioClipRef = std::shared_ptr<AudioClip>;

// A clip field: its resource path ("Sounds/Ding"), or null for none.
template <>
struct FieldCodec<AudioClipRef> {
    static void Read(const Json& v, AudioClipRef& out, LoadContext& ctx);
};

}  // namespace Engine
