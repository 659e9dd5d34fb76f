/*
 * Maps the weapon actions to slots 0 to 2 and hands the chosen weapon to the player. Direct picks
 * are handled before next and previous, and both paths go through the same Allowed check.
 */
#include "game/player/WeaponSwitchInput.h"

#include "game/player/Player.h"
#include "game/player/PlayerActions.h"

using PlayerSettings::Action;

namespace {

constexpr int SLOTS = 3;

Weapon& Slot(Player& player, int slot) {
    switch (slot) {
        case 1: return player.GetWeaponShotgun();
        case 2: return player.GetWeaponRifle();
        default: return player.GetWeaponPistol();
    }
}

bool Allowed(const Player& player, int slot) {
    return slot == 0 || (slot == 1 && player.CanUseShotgun()) || (slot == 2 && player.CanUseRifle());
}

int CurrentSlot(Player& player) {
    // Weapons are matched by address, not by type; a held weapon that is none of the three counts
    // as slot 0.
    for (int slot = 0; slot < SLOTS; ++slot)
        if (player.GetWeapon() == &Slot(player, slot)) return slot;
    return 0;
}

void Step(Player& player, int by) {
    int slot = CurrentSlot(player);
    for (int i = 0; i < SLOTS; ++i) {
        // Adding SLOTS keeps the remainder non-negative: from slot 0 with by = -1, (0 - 1 + 3) % 3
        // gives 2. If no other slot is allowed, the third step returns to the start.
        slot = (slot + by + SLOTS) % SLOTS;
        if (Allowed(player, slot)) break;
    }
    player.SetWeapon(Slot(player, slot));
}

}  // namespace

void WeaponSwitchInput::Apply(Player& player) {
    const Action picks[SLOTS] = {Action::Weapon1, Action::Weapon2, Action::Weapon3};
    for (int slot = 0; slot < SLOTS; ++slot)
        if (PlayerActions::Pressed(picks[slot]) && Allowed(player, slot)) player.SetWeapon(Slot(player, slot));
    if (PlayerActions::Pressed(Action::NextWeapon)) Step(player, 1);
    if (PlayerActions::Pressed(Action::PreviousWeapon)) Step(player, -1);
}
