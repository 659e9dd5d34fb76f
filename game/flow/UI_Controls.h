#pragma once
// The controls overlay of the level, which doubles as the pause screen: shown (and the game paused)
// on the level's first frame, hidden (and the game resumed) by its "continueBtn".

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class UI_Controls : public Engine::Component {
    ROLLFIRE_COMPONENT(UI_Controls)
public:
    static UI_Controls* Instance() { return instance.Get(); }

    void OnCreate() override;
    void OnStart() override;

    void Show();
    void Hide();

private:
    static Engine::Ref<UI_Controls> instance;
};
