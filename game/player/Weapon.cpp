/*
 * Keeps a weapon's magazine count and answers per-type questions through switches on the weapon
 * type. Spending and reloading change the count first and raise OnAmmoChanged afterwards, so a
 * listener that reads GetAmmo gets the new value.
 */
#include "game/player/Weapon.h"

#include "game/assets/GameAssets.h"

// The body fills the magazine after weaponType is initialised, since GetAmmoMax reads that member.
Weapon::Weapon(WeaponType weaponType) : weaponType(weaponType), ammo(0) { ammo = GetAmmoMax(); }

int Weapon::GetAmmoMax() const {
    switch (weaponType) {
        case WeaponType::Pistol: return 12;
        case WeaponType::Shotgun: return 4;
        case WeaponType::Rifle: return 25;
        // Sword and Punch land here, so they too hold a finite count that TrySpendAmmo can run
        // down.
        default: return 99;
    }
}

bool Weapon::TrySpendAmmo() {
    if (ammo <= 0) return false;
    --ammo;
    OnAmmoChanged.Raise(this);
    return true;
}

void Weapon::Reload() {
    ammo = GetAmmoMax();
    OnAmmoChanged.Raise(this);
}

float Weapon::GetDamageMultiplier() const {
    switch (weaponType) {
        case WeaponType::Shotgun: return 1.9f;
        case WeaponType::Rifle: return 0.6f;
        default: return 1.2f;
    }
}

float Weapon::GetFireRate() const {
    switch (weaponType) {
        case WeaponType::Shotgun: return 0.2f;
        case WeaponType::Rifle: return 0.09f;
        default: return 0.15f;
    }
}

Engine::SpriteRef Weapon::GetSprite() const {
    GameAssets* assets = GameAssets::i();
    if (assets == nullptr) return nullptr;
    switch (weaponType) {
        case WeaponType::Shotgun: return assets->s_ShotgunIcon;
        case WeaponType::Rifle: return assets->s_RifleIcon;
        default: return assets->s_PistolIcon;
    }
}

const char* Weapon::TypeName(WeaponType weaponType) {
    switch (weaponType) {
        case WeaponType::Pistol: return "Pistol";
        case WeaponType::Shotgun: return "Shotgun";
        case WeaponType::Rifle: return "Rifle";
        case WeaponType::Sword: return "Sword";
        case WeaponType::Punch: return "Punch";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Unknown";
}
