#pragma once
// A door's state and colour at level start, applied on its first frame.

#include "engine/scene/Component.h"
#include "game/encounters/DoorAnims.h"

class DoorStartState : public Engine::Component {
    ROLLFIRE_COMPONENT(DoorStartState)
public:
    bool startOpen = false;
    DoorAnims::ColorName doorColor = DoorAnims::ColorName::Red;

    void OnStart() override;
};
