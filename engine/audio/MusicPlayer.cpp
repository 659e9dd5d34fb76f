/*
 * Crossfades music between two looping child sources. Play swaps the roles of the two tracks and
 * starts the new clip silent; OnUpdate then raises the current track, lowers the other and stops
 * it at zero. `current` says which track is which, and Apply carries gain and volume to the
 * sources.
 */
#include "engine/audio/MusicPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

void MusicPlayer::OnCreate() {
    const char* names[2] = {"Music A", "Music B"};
    for (int i = 0; i < 2; ++i) {
        SceneObject* child = SceneObject::Create(names[i], &GetTransform());
        auto* source = child->AddComponent<AudioSource>();
        source->loop = true;
        source->priority = 0;  // music keeps its voice whatever else plays
        source->spatialBlend = 0.0f;
        tracks[i].source = source;
    }
}

void MusicPlayer::Play(const AudioClipRef& clip) {
    // Compares with the current track alone, so a clip that is still fading out starts again from
    // its beginning at gain 0. A null clip fades the music out to silence.
    if (clip == tracks[current].clip) return;
    // The other track is either silent or still fading out: it takes the new clip.
    current = 1 - current;
    Track& track = tracks[current];
    track.clip = clip;
    track.gain = 0.0f;
    if (AudioSource* source = track.source.Get()) {
        source->Stop();
        source->clip = clip;
        if (clip) source->Play();
    }
    // Sets the source to volume 0 now, so it cannot be heard at its previous volume before the
    // next OnUpdate.
    Apply(track);
}

float MusicPlayer::FadeGain(const AudioClip* clip) const {
    // An idle track has a null clip, which a null argument would otherwise match.
    if (clip == nullptr) return 0.0f;
    for (const Track& track : tracks)
        if (track.clip.get() == clip) return track.gain;
    return 0.0f;
}

float MusicPlayer::Loudness(const AudioClip* clip) const { return FadeGain(clip) * std::clamp(volume, 0.0f, 1.0f); }

void MusicPlayer::OnUpdate() {
    // With a 2 s fade, a 0.1 s frame moves the gain by 0.05. A fade time of zero or less finishes
    // in one update.
    float step = fadeSeconds > 0.0f ? Time::UnscaledDeltaTime() / fadeSeconds : 1.0f;
    for (int i = 0; i < 2; ++i) {
        Track& track = tracks[i];
        if (i == current) {
            track.gain = std::min(track.gain + step, 1.0f);
        } else if (track.clip) {
            track.gain = std::max(track.gain - step, 0.0f);
            if (track.gain <= 0.0f) {
                if (AudioSource* source = track.source.Get()) source->Stop();
                track.clip = nullptr;
            }
        }
        Apply(track);
    }
}

void MusicPlayer::Apply(Track& track) {
    if (AudioSource* source = track.source.Get()) source->volume = track.gain * std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace Engine
