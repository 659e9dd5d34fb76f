#pragma once
// The level bootstrap: pause and resume, and the pause keys (Escape, Tab) that bring back the
// controls overlay.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class GameHandler_Setup : public Engine::Component {
    ROLLFIRE_COMPONENT(GameHandler_Setup)
public:
    static GameHandler_Setup* Instance() { return instance.Get(); }

    void OnCreate() override;
    void OnUpdate() override;

    void PauseGame();
    void ResumeGame();

private:
    static Engine::Ref<GameHandler_Setup> instance;
};
