#pragma once
// The level intro: cinematic bars at once, leaving after 3 s, while the entrance door turns green
// at 3 s and opens at 3.5 s (game time, so the intro waits behind the paused controls overlay).

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/encounters/DoorAnims.h"

class GameHandler_Level : public Engine::Component {
    ROLLFIRE_COMPONENT(GameHandler_Level)
public:
    static constexpr float DOOR_GREEN_AT = 3.0f;
    static constexpr float DOOR_OPEN_AT = 3.5f;
    static constexpr float BARS_SIZE = 150.0f;
    static constexpr float BARS_IN_TIME = 0.01f;
    static constexpr float BARS_OUT_AT = 3.0f;
    static constexpr float BARS_OUT_TIME = 0.5f;

    Engine::Ref<DoorAnims> entranceDoorAnims;

    void OnStart() override;
};
