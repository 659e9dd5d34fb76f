#pragma once
// The music of a scene: on the scene's start its `clip` crossfades in on the run's one music player
// (made on first use and kept across scene loads, so the track of the scene before fades out under
// it), heard at the player's music volume × master volume, read every frame so that a change in
// the settings is heard at once.

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace Engine {
class MusicPlayer;
}

class SceneMusic : public Engine::Component {
    ROLLFIRE_COMPONENT(SceneMusic)
public:
    Engine::AudioClipRef clip;

    // The run's music player; null until a scene with music has started.
    static Engine::MusicPlayer* Player();
    // The volume the music plays at: the music volume × the master volume of the settings.
    static float Volume();

    void OnStart() override;
    void OnUpdate() override;
};
