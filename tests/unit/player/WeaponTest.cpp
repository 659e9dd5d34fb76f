// The weapon model: per-type constants, spending, reloading and its events; the rig translation.

#include <gtest/gtest.h>

#include "game/player/PlayerSwapAimNormal.h"
#include "game/player/Weapon.h"

namespace {

using WeaponType = Weapon::WeaponType;

// One row per weapon type: the values a new weapon must have and the aim type the character rig is
// given for it.
struct TypeCase {
    WeaponType type;
    int ammoMax;
    float damage;
    float fireRate;
    CharacterAim_Base::WeaponType rigType;
};

class WeaponTypes : public ::testing::TestWithParam<TypeCase> {};

TEST_P(WeaponTypes, ConstantsAndRigTranslation) {
    const TypeCase& c = GetParam();
    Weapon weapon(c.type);
    EXPECT_EQ(weapon.GetAmmo(), c.ammoMax) << "a new weapon is full";
    EXPECT_EQ(weapon.GetAmmoMax(), c.ammoMax);
    EXPECT_FLOAT_EQ(weapon.GetDamageMultiplier(), c.damage);
    EXPECT_FLOAT_EQ(weapon.GetFireRate(), c.fireRate);
    // The rig has its own enum, so the translation is checked for each type and not only for those
    // whose names match.
    EXPECT_EQ(PlayerSwapAimNormal::ToAimWeaponType(weapon), c.rigType);
}

// Sword and Punch expect the pistol's damage, fire rate and rig type, and differ from it only in
// their 99 rounds. A new weapon type needs a row here to be covered.
INSTANTIATE_TEST_SUITE_P(AllTypes, WeaponTypes,
                         ::testing::Values(TypeCase{WeaponType::Pistol, 12, 1.2f, 0.15f, CharacterAim_Base::WeaponType::Pistol},
                                           TypeCase{WeaponType::Shotgun, 4, 1.9f, 0.2f, CharacterAim_Base::WeaponType::Shotgun},
                                           TypeCase{WeaponType::Rifle, 25, 0.6f, 0.09f, CharacterAim_Base::WeaponType::Rifle},
                                           TypeCase{WeaponType::Sword, 99, 1.2f, 0.15f, CharacterAim_Base::WeaponType::Pistol},
                                           TypeCase{WeaponType::Punch, 99, 1.2f, 0.15f, CharacterAim_Base::WeaponType::Pistol}));

TEST(Weapon, SpendingToEmptyThenFailingRaisesOncePerRound) {
    Weapon rifle(WeaponType::Rifle);
    int changes = 0;
    // The sender has to be the weapon itself, since a listener may use the pointer to tell weapons
    // apart.
    rifle.OnAmmoChanged.Subscribe([&](const void* sender, const Engine::EventArgs&) {
        EXPECT_EQ(sender, &rifle);
        ++changes;
    });
    // The assertion ends the test at the first refused shot, so the checks below start from
    // exactly 25 spent rounds.
    for (int i = 0; i < 25; ++i) ASSERT_TRUE(rifle.TrySpendAmmo());
    EXPECT_EQ(rifle.GetAmmo(), 0);
    // The 26th shot is refused and the count stays at 0 instead of going negative.
    EXPECT_FALSE(rifle.TrySpendAmmo());
    EXPECT_EQ(rifle.GetAmmo(), 0);
    EXPECT_EQ(changes, 25) << "an empty weapon raises nothing";
}

TEST(Weapon, CanReloadExactlyWhenNotFullAndReloadAlwaysRaises) {
    Weapon shotgun(WeaponType::Shotgun);
    int changes = 0;
    shotgun.OnAmmoChanged.Subscribe([&](const void*, const Engine::EventArgs&) { ++changes; });
    EXPECT_FALSE(shotgun.CanReload());
    // CanReload only informs the caller. Reload does not check it, so it runs and notifies even at
    // 4 of 4 rounds.
    shotgun.Reload();
    EXPECT_EQ(changes, 1) << "raised on a full magazine too";
    EXPECT_EQ(shotgun.GetAmmo(), 4);
    // One round spent, 3 of 4 left, is already enough to allow a reload, which then fills the
    // magazine to 4 and not beyond.
    shotgun.TrySpendAmmo();
    EXPECT_TRUE(shotgun.CanReload());
    shotgun.Reload();
    EXPECT_EQ(shotgun.GetAmmo(), 4);
    EXPECT_FALSE(shotgun.CanReload());
}

}  // namespace
