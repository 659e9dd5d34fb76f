#pragma once
// The audio part of the frame loop. After the frame's updates it places the listener, ends
// sources whose clip has run out, and hands the backend's voices to the playing sources that
// matter most (priority, then loudness), starting newly voiced sources where real time says they
// are by now. While the application is inactive (Input::AppActive) no source has a voice.

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Runtime.h"

namespace Engine {

class AudioSource;
struct EngineOptions;

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    void AfterUpdate() override;

    AudioBackend& Backend() { return *backend; }
    // Sources holding a voice after the last pass.
    int VoicesInUse() const;

private:
    struct Candidate {
        AudioSource* source;
        float gain;
    };

    void Release(int voice);

    std::unique_ptr<AudioBackend> backend;
    struct Voice {
        Ref<AudioSource> owner;  // reads as none once the source is destroyed
        bool busy = false;
    };
    std::vector<Voice> voices;
    std::vector<Candidate> candidates;
};

// Installs the audio system: OpenAL on the default device unless `headless`, else (or when there
// is no device) the silent backend.
void InstallAudioSystem(Runtime& runtime, const EngineOptions& options);

}  // namespace Engine
