#pragma once
// In the "Loading" scene: on its first frame (not at creation, so the loading screen is already up)
// runs the loader's pending step. A loading screen entered with nothing to load goes to the main menu.

#include "engine/scene/Component.h"

class LoaderCallback : public Engine::Component {
    ROLLFIRE_COMPONENT(LoaderCallback)
public:
    bool isFirstUpdate = true;

    void OnUpdate() override;
};
