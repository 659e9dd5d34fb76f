#pragma once
// Where sounds are heard from. Without an enabled listener the main camera is the listener, and
// without a camera the world origin.

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {

class AudioListener : public Component {
    ROLLFIRE_COMPONENT(AudioListener)
public:
    // The listening point in the plane, as described above.
    static Vector2 Position();

    ~AudioListener() override;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
