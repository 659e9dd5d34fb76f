#pragma once
// Loads the scene at a build index on its first frame: the start scene's hand-over to the main menu.

#include "engine/scene/Component.h"

class SceneHandOver : public Engine::Component {
    ROLLFIRE_COMPONENT(SceneHandOver)
public:
    int buildIndex = 1;

    void OnStart() override;
};
