/*
 * Tracks cool-downs and use counts in vectors that run parallel to the ability list. TryUse starts
 * a cool-down, Tick runs it down, and the queries check the slot before indexing.
 */
#include "game/samples/abilities/AbilityBar.h"

#include <algorithm>

AbilityBar::AbilityBar(std::vector<Ability> list) : abilities(std::move(list)) {
    if (abilities.size() > MAX_SLOTS) abilities.resize(MAX_SLOTS);
    remaining.assign(abilities.size(), 0.0f);
    uses.assign(abilities.size(), 0);
}

bool AbilityBar::TryUse(int slot) {
    if (!Ready(slot)) return false;
    std::size_t k = static_cast<std::size_t>(slot);
    // A negative cool-down becomes zero, leaving the ability ready again at once.
    remaining[k] = std::max(abilities[k].cooldown, 0.0f);
    ++uses[k];
    return true;
}

void AbilityBar::Tick(float dt) {
    for (float& r : remaining) r = std::max(0.0f, r - dt);
}

bool AbilityBar::Ready(int slot) const { return Valid(slot) && remaining[static_cast<std::size_t>(slot)] <= 0.0f; }

float AbilityBar::CooldownFraction(int slot) const {
    if (!Valid(slot)) return 0.0f;
    std::size_t k = static_cast<std::size_t>(slot);
    // The test avoids dividing by zero; 1.5 s left of 6 gives 0.25.
    return abilities[k].cooldown > 0.0f ? remaining[k] / abilities[k].cooldown : 0.0f;
}

int AbilityBar::Uses(int slot) const { return Valid(slot) ? uses[static_cast<std::size_t>(slot)] : 0; }
