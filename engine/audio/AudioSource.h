#pragma once
// Plays a clip at its object. The playing state follows real time (Time::RealtimeSinceStartup): a
// clip that is not looped ends its length after Play, whether or not a device is playing it, so
// the silent backend behaves the same as a sound card. Deactivating the object or disabling the
// source stops it.
//
// Loudness: volume × the distance gain (Rolloff.h) measured in the plane between the source and the
// listener, blended by spatialBlend (0 flat … 1 fully placed). Only the most important sources get
// one of the device's voices: lower `priority` first (0 … 256, 128 the middle), then the louder;
// a source without a voice still counts as playing.
// Sources and the listener carry no velocity, so dopplerLevel (kept for data) changes nothing.

#include "engine/audio/AudioClip.h"
#include "engine/audio/Rolloff.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {

class AudioSource : public Component {
    ROLLFIRE_COMPONENT(AudioSource)
public:
    static constexpr int DEFAULT_PRIORITY = 128;

    AudioClipRef clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    int priority = DEFAULT_PRIORITY;
    bool loop = false;
    bool playOnAwake = false;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float dopplerLevel = 1.0f;

    // Starts the clip from its beginning (again, when it was playing); nothing without a clip or
    // while the source is disabled or its object inactive.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds into the clip (0 when not playing).
    float PlaybackTime() const;
    // The gain this source is heard with by a listener at that point.
    float Gain(Vector2 listener) const;
    // True while the source holds one of the device's voices.
    bool IsAudible() const { return voice >= 0; }

    // All enabled sources on active objects.
    static const std::vector<AudioSource*>& Live();

    ~AudioSource() override;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    float PlayedFor() const;

    bool playing = false;
    bool restart = false;  // Play was called: (re)start the voice from the beginning
    double startRealtime = 0.0;
    int voice = -1;
    long playSequence = 0;
};

}  // namespace Engine
