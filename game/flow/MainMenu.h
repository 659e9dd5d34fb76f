#pragma once
// The main menu: "playBtn" goes to the level through the loading screen, "websiteBtn" opens the
// maker's web page ("websiteUrl" of config/game.json).

#include "engine/scene/Component.h"

class MainMenu : public Engine::Component {
    ROLLFIRE_COMPONENT(MainMenu)
public:
    void OnCreate() override;
};
