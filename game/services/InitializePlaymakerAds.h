#pragma once
// A component with no behaviour: scene data may carry it, and it changes nothing.

#include "engine/scene/Component.h"

class InitializePlaymakerAds : public Engine::Component {
    ROLLFIRE_COMPONENT(InitializePlaymakerAds)
};
