#pragma once
// Voices on an OpenAL device: fully placed voices use OpenAL's own clamped distance models around
// the listener (so what is heard is exactly what Rolloff.h computes); flat voices sit on the
// listener. A loopback device renders samples on request instead of to a sound card (tests).

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace Engine {

class OpenAlBackend : public AudioBackend {
public:
    static constexpr int VOICES = NullAudioBackend::VOICES;

    // The default output device; null (with `error`) when there is none.
    static std::unique_ptr<OpenAlBackend> OpenDevice(std::string* error = nullptr);
    // A loopback device producing mono float samples at `sampleRate` (so measured levels do not
    // depend on panning); null when unsupported.
    static std::unique_ptr<OpenAlBackend> OpenLoopback(int sampleRate, std::string* error = nullptr);
    ~OpenAlBackend() override;

    const char* Name() const override { return "openal"; }
    int MaxVoices() const override { return VOICES; }
    void SetListener(Vector2 position) override;
    void Start(int voice, const AudioClip& clip, const VoiceSettings& settings, float offset) override;
    void Update(int voice, const VoiceSettings& settings) override;
    void Stop(int voice) override;

    // Loopback devices only: renders `frames` samples into `out`.
    bool RenderSamples(float* out, int frames);

private:
    struct Native;
    explicit OpenAlBackend(std::unique_ptr<Native> native);
    std::uint32_t BufferFor(const AudioClip& clip);

    std::unique_ptr<Native> native;
};

}  // namespace Engine
