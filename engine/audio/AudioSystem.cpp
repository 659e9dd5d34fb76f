/*
 * Shares the backend's voices among the playing sources once a frame. A pass first frees voices
 * whose source has ended or gone, then ranks the playing sources, frees the voices of those ranked
 * too low, and starts or updates the rest. A source's voice number and the voice's owner mirror
 * each other, so both must change together.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/EngineOptions.h"

namespace Engine {
namespace {

// `master`: the listener's volume, over every voice.
VoiceSettings SettingsOf(const AudioSource& s, float gain, float master) {
    VoiceSettings v;
    Vector3 p = s.GetTransform().Position();
    v.position = {p.x, p.y};
    v.placed = s.spatialBlend >= 1.0f;
    // A placed voice is attenuated by the device, so it gets the bare volume; passing the distance
    // gain too would attenuate it twice.
    v.gain = (v.placed ? std::max(s.volume, 0.0f) : gain) * master;
    v.pitch = s.pitch;
    v.loop = s.loop;
    v.minDistance = s.minDistance;
    v.maxDistance = s.maxDistance;
    v.rolloff = s.rolloffMode;
    return v;
}

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> b) : backend(std::move(b)) {
    // Asks the member, because `b` has already been moved from.
    voices.resize(static_cast<std::size_t>(backend->MaxVoices()));
}

AudioSystem::~AudioSystem() {
    // Runs while the backend still exists, and leaves surviving sources without a stale voice
    // number.
    for (std::size_t v = 0; v < voices.size(); ++v) Release(static_cast<int>(v));
}

// Works on an idle voice too: there is no owner to clear and nothing to stop.
void AudioSystem::Release(int voice) {
    Voice& v = voices[static_cast<std::size_t>(voice)];
    if (AudioSource* s = v.owner.Get()) s->voice = -1;
    if (v.busy) backend->Stop(voice);
    v = Voice{};
}

int AudioSystem::VoicesInUse() const {
    return static_cast<int>(std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.busy; }));
}

void AudioSystem::AfterUpdate() {
    // An inactive application (no focus, in the background) is silent: every voice is given back.
    // Sources keep their playing state in real time and get voices again once it is active.
    if (!Input::AppActive()) {
        for (std::size_t v = 0; v < voices.size(); ++v) Release(static_cast<int>(v));
        return;
    }
    Vector2 listener = AudioListener::Position();
    const float master = AudioListener::Volume();
    backend->SetListener(listener);

    // Voices of sources that ended, stopped, went away or were destroyed.
    for (std::size_t v = 0; v < voices.size(); ++v) {
        AudioSource* s = voices[v].owner.Get();
        if (voices[v].busy && (s == nullptr || !s->IsPlaying() || !s->IsActiveAndEnabled())) Release(static_cast<int>(v));
    }

    candidates.clear();
    for (AudioSource* s : AudioSource::Live()) {
        if (!s->IsPlaying()) {
            // Makes the end final: otherwise switching `loop` on later would bring a finished clip
            // back to life.
            s->playing = false;
            continue;
        }
        candidates.push_back({s, s->Gain(listener)});
    }
    // Equal priority and gain go to the source played most recently. With 32 voices and 40 playing
    // sources, the last 8 in this order stay silent.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.source->priority != b.source->priority) return a.source->priority < b.source->priority;
        if (a.gain != b.gain) return a.gain > b.gain;
        return a.source->playSequence > b.source->playSequence;
    });

    std::size_t voiced = std::min(candidates.size(), voices.size());
    // Losers give up their voices before winners look for one. After that, busy voices belong to
    // winners alone, so the search below finds a free one.
    for (std::size_t i = voiced; i < candidates.size(); ++i)
        if (candidates[i].source->voice >= 0) Release(candidates[i].source->voice);
    for (std::size_t i = 0; i < voiced; ++i) {
        AudioSource& s = *candidates[i].source;
        VoiceSettings settings = SettingsOf(s, candidates[i].gain, master);
        if (s.voice < 0) {
            auto free = std::find_if(voices.begin(), voices.end(), [](const Voice& v) { return !v.busy; });
            s.voice = static_cast<int>(free - voices.begin());
            *free = Voice{&s, true};
            // A newly voiced source has to go through Start even if Play was long ago: one begun 2
            // s earlier at pitch 1 comes in 2 s into its clip.
            s.restart = true;
        }
        if (s.restart) {
            backend->Start(s.voice, *s.clip, settings, s.PlaybackTime());
            s.restart = false;
        } else {
            backend->Update(s.voice, settings);
        }
    }
}

void InstallAudioSystem(Runtime& runtime, const EngineOptions& options) {
    std::unique_ptr<AudioBackend> backend;
    if (!options.headless) {
        std::string error;
        backend = OpenAlBackend::OpenDevice(&error);
        if (!backend) Log::Info("Audio: " + error + "; sounds are silent");
    }
    // Covers both a headless run and a device that failed to open, so the system below gets a
    // backend either way.
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    runtime.AddSystem<AudioSystem>(std::move(backend));
}

}  // namespace Engine
