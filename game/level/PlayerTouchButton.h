#pragma once
// An on-screen button of the level's touch layout bound to the player: roll, or pick the pistol,
// shotgun or rifle (the last two only once collected, as keys 2 and 3). Sits beside a Button_UI.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/player/Player.h"

class PlayerTouchButton : public Engine::Component {
    ROLLFIRE_COMPONENT(PlayerTouchButton)
public:
    enum class Action { Roll, Pistol, Shotgun, Rifle };

    static void Register();
    void OnCreate() override;

    Engine::Ref<Player> player;
    Action action = Action::Roll;

    // What a click does (the button's click slot calls it).
    void Press();
};
