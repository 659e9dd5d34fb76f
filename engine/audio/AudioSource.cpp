/*
 * Keeps a source's playing state by the clock, without asking the device. Play stamps the start
 * time and raises a restart flag; the audio system reads the live list after the frame's updates,
 * gives out voices and acts on that flag.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

std::vector<AudioSource*>& LiveSources() {
    static std::vector<AudioSource*> sources;
    return sources;
}

long& PlayCounter() {
    static long counter = 0;
    return counter;
}

}  // namespace

const std::vector<AudioSource*>& AudioSource::Live() { return LiveSources(); }

// A world torn down without disable hooks must not leave the source listed.
AudioSource::~AudioSource() { std::erase(LiveSources(), this); }

// Listed before Play, and again on each enable, so playOnAwake also replays the clip when the
// source is switched back on.
void AudioSource::OnEnable() {
    LiveSources().push_back(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    std::erase(LiveSources(), this);
}

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;  // a source that is off cannot play
    playing = true;
    restart = true;
    startRealtime = Time::RealtimeSinceStartup();
    playSequence = ++PlayCounter();
}

// The voice is not given back here: the audio system releases it on its next pass, when IsPlaying
// is false.
void AudioSource::Stop() {
    playing = false;
    restart = false;
}

// Seconds of clip used up, not wall time: 3 s at pitch 1.5 count as 4.5 s.
float AudioSource::PlayedFor() const {
    return static_cast<float>(static_cast<double>(Time::RealtimeSinceStartup()) - startRealtime) * std::max(pitch, 0.0f);
}

bool AudioSource::IsPlaying() const {
    if (!playing || !clip) return false;
    return loop || PlayedFor() < clip->Length();
}

float AudioSource::PlaybackTime() const {
    if (!IsPlaying()) return 0.0f;
    float t = PlayedFor();
    // A looped 3 s clip that has run for 7 s is at 1 s. The length test keeps fmod from dividing
    // by zero.
    return loop && clip->Length() > 0.0f ? std::fmod(t, clip->Length()) : t;
}

float AudioSource::Gain(Vector2 listener) const {
    Vector3 p = GetTransform().Position();
    float distance = Vector2::Distance({p.x, p.y}, listener);
    return std::max(volume, 0.0f) * BlendedGain(rolloffMode, spatialBlend, distance, minDistance, maxDistance);
}

}  // namespace Engine
