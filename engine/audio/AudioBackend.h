#pragma once
// What plays the voices the audio system hands out: OpenAL (OpenAlBackend.h) or nothing
// (NullAudioBackend). Voices are numbered 0 … MaxVoices() − 1.

#include "engine/audio/Rolloff.h"
#include "engine/core/Vector2.h"

namespace Engine {

class AudioClip;

struct VoiceSettings {
    Vector2 position;
    // True: the device attenuates by distance from `position` itself (fully placed sources); false:
    // the voice is flat and `gain` already holds any distance attenuation.
    bool placed = false;
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloff = AudioRolloffMode::Logarithmic;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    virtual int MaxVoices() const = 0;
    virtual void SetListener(Vector2 position) = 0;
    // Starts `clip` on `voice`, `offset` seconds in.
    virtual void Start(int voice, const AudioClip& clip, const VoiceSettings& settings, float offset) = 0;
    virtual void Update(int voice, const VoiceSettings& settings) = 0;
    virtual void Stop(int voice) = 0;
};

// Plays nothing; the audio system keeps every state (positions, playing, clip ends) the same.
class NullAudioBackend : public AudioBackend {
public:
    static constexpr int VOICES = 32;

    const char* Name() const override { return "silent"; }
    int MaxVoices() const override { return VOICES; }
    void SetListener(Vector2) override {}
    void Start(int, const AudioClip&, const VoiceSettings&, float) override {}
    void Update(int, const VoiceSettings&) override {}
    void Stop(int) override {}
};

}  // namespace Engine
