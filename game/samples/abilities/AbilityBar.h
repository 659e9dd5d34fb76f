#pragma once
// Up to nine abilities with cool-downs: one is used only when ready, then waits out its cool-down.

#include <string>
#include <vector>

struct Ability {
    std::string name;
    float cooldown = 1.0f;  // seconds
};

class AbilityBar {
public:
    static constexpr int MAX_SLOTS = 9;

    // Abilities beyond the ninth are left out.
    explicit AbilityBar(std::vector<Ability> abilities);

    int Count() const { return static_cast<int>(abilities.size()); }
    const Ability& Get(int slot) const { return abilities[static_cast<std::size_t>(slot)]; }
    // False (and nothing happens) for a slot out of range or still cooling down.
    bool TryUse(int slot);
    void Tick(float dt);
    bool Ready(int slot) const;
    // The part of the cool-down still to wait: 1 just after use, 0 when ready.
    float CooldownFraction(int slot) const;
    int Uses(int slot) const;

private:
    bool Valid(int slot) const { return slot >= 0 && slot < Count(); }

    std::vector<Ability> abilities;
    std::vector<float> remaining;
    std::vector<int> uses;
};
