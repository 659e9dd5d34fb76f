#pragma once
// One of the player's weapons: its type, its magazine and the per-type constants (magazine size,
// damage multiplier, fire rate, icon). A new weapon is full.

#include "engine/core/Event.h"
#include "engine/render/Sprite.h"

class Weapon {
public:
    enum class WeaponType { Pistol = 0, Shotgun = 1, Rifle = 2, Sword = 3, Punch = 4 };

    explicit Weapon(WeaponType weaponType);

    Engine::Event<> OnAmmoChanged;

    WeaponType GetWeaponType() const { return weaponType; }
    int GetAmmo() const { return ammo; }
    int GetAmmoMax() const;
    // One round less and OnAmmoChanged; false (and nothing raised) when empty.
    bool TrySpendAmmo();
    // Full magazine and OnAmmoChanged, also when it was full already.
    void Reload();
    bool CanReload() const { return ammo < GetAmmoMax(); }
    float GetDamageMultiplier() const;
    float GetFireRate() const;
    // The icon from the asset registry (none when the registry has none).
    Engine::SpriteRef GetSprite() const;

    static const char* TypeName(WeaponType weaponType);

private:
    WeaponType weaponType;
    int ammo;
};
