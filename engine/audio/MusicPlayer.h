#pragma once
// Background music: one looping track at a time, changed with a crossfade. Play() starts the new
// clip at gain 0 and raises it to 1 over `fadeSeconds` while the track that was playing falls from
// where it was to 0 and stops; playing the clip that already plays changes nothing. Fades run on
// unscaled time, so a paused game still fades. Each track is heard at its fade gain × `volume`,
// which the game sets live (music volume × master volume). Kept on an object of its own, which the
// game keeps across scene loads, so that the music plays on while scenes change.

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

class AudioSource;

class MusicPlayer : public Component {
    ROLLFIRE_COMPONENT(MusicPlayer)
public:
    static constexpr float DEFAULT_FADE_SECONDS = 1.0f;

    float volume = 1.0f;
    float fadeSeconds = DEFAULT_FADE_SECONDS;

    void Play(const AudioClipRef& clip);
    // The clip fading in or playing (null when none).
    const AudioClipRef& Current() const { return tracks[current].clip; }
    // The fade gain of the track of this clip: 0 when it is not playing.
    float FadeGain(const AudioClip* clip) const;
    // What the track of this clip is heard with now (its fade gain × volume).
    float Loudness(const AudioClip* clip) const;

    void OnCreate() override;
    void OnUpdate() override;

private:
    struct Track {
        Ref<AudioSource> source;
        AudioClipRef clip;
        float gain = 0.0f;
    };

    void Apply(Track& track);

    Track tracks[2];
    int current = 0;
};

}  // namespace Engine
