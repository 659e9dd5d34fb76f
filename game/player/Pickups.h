#pragma once
// Markers the level puts on collectable objects (with a trigger collider); the player recognises
// them on contact. They have no behaviour of their own.

#include "engine/scene/Component.h"

class PickupHealth : public Engine::Component {
    ROLLFIRE_COMPONENT(PickupHealth)
};

class PickupShotgun : public Engine::Component {
    ROLLFIRE_COMPONENT(PickupShotgun)
};

class PickupRifle : public Engine::Component {
    ROLLFIRE_COMPONENT(PickupRifle)
};

// The level goal.
class Star : public Engine::Component {
    ROLLFIRE_COMPONENT(Star)
};
