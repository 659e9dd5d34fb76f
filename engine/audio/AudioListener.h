#pragma once
// Where sounds are heard from, and how loud everything is heard. Without an enabled listener the main
// camera is the listener, and without a camera the world origin. The volume (0…1, default 1) scales
// every voice, placed or flat; it belongs to the program (the player's master volume), not to a scene.

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {

class AudioListener : public Component {
    ROLLFIRE_COMPONENT(AudioListener)
public:
    // The listening point in the plane, as described above.
    static Vector2 Position();
    static float Volume();
    // Clamped to 0…1; a value that is not a number is ignored. Playing voices follow from the next pass.
    static void SetVolume(float volume);

    ~AudioListener() override;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
