#pragma once
// The main menu: "playBtn" starts a new game (the checkpoint is dropped) through the loading screen,
// "continueBtn" (shown only while there is a checkpoint) takes the last checkpoint up again,
// "websiteBtn" opens the maker's web page ("websiteUrl" of config/game.json).

#include "engine/scene/Component.h"

class MainMenu : public Engine::Component {
    ROLLFIRE_COMPONENT(MainMenu)
public:
    void OnCreate() override;
};
