#pragma once
// An enemy's tuning, set per template: the damage multiplier of its hits and how far it engages.

#include "engine/scene/Component.h"

class EnemyStats : public Engine::Component {
    ROLLFIRE_COMPONENT(EnemyStats)
public:
    static constexpr float DEFAULT_TARGET_RANGE = 150.0f;

    float damageMultiplier = 1.0f;
    // A target at this distance or farther is not engaged.
    float targetRange = DEFAULT_TARGET_RANGE;
};
