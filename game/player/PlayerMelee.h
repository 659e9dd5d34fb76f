#pragma once
// The melee components of the player object, enabled by the rig switcher for Punch and Sword
// weapons. The game never selects those weapons, so they carry no behaviour yet.

#include "engine/scene/Component.h"

class PlayerPunch : public Engine::Component {
    ROLLFIRE_COMPONENT(PlayerPunch)
};

class PlayerSword : public Engine::Component {
    ROLLFIRE_COMPONENT(PlayerSword)
};
