#pragma once
// The player's weapon choice from the bound controls: the weapon 1/2/3 actions pick the pistol,
// shotgun and rifle (the last two once collected), next and previous step through the collected
// ones in that order, wrapping around.

class Player;

class WeaponSwitchInput {
public:
    static void Apply(Player& player);
};
