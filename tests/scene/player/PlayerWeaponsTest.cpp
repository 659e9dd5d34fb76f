// Weapon choice, pickups, damage and the weapon displays in the test room.

#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/effects/MaterialTintColor.h"
#include "game/player/Pickups.h"
#include "game/player/UI_Weapon.h"
#include "tests/scene/player/PlayerRoomFixture.h"

using Engine::SceneObject;
using WeaponType = Weapon::WeaponType;

namespace {

// A missing slot gives -1, outside the alpha range, so a comparison with 1 fails in the test
// report instead of following a null pointer. A slot that does exist must carry a CanvasGroup.
float BarAlpha(const char* child) {
    SceneObject* o = SceneObject::Find(std::string("/Canvas/WeaponBar/") + child);
    return o != nullptr ? o->GetComponent<Engine::CanvasGroup>()->alpha : -1.0f;
}

// Looked up again on each call, so no reference to the text is kept between steps. The display
// object and its Text must exist, because neither lookup is tested for null.
Engine::Text& AmmoText() { return *SceneObject::Find("/Canvas/UI_Weapon/ammoText")->GetComponent<Engine::Text>(); }

TEST_F(PlayerRoom, DamageRangesAndRounding) {
    struct Case {
        float multiplier;
        int min, max;
    };
    // 8 × [0.8, 1.2] × multiplier, rounded half to even: 6.4…9.6 and 3.84…5.76.
    for (Case c : {Case{1.0f, 6, 10}, Case{0.6f, 4, 6}}) {
        // Counts hits by amount dealt. The twelve slots cover 0 to 11, and the two assertions on
        // the range come before the increment so that the index stays within them.
        std::vector<int> seen(12, 0);
        for (int i = 0; i < 400; ++i) {
            // Health goes back to full before each hit, so the difference taken below is the loss
            // from that hit alone.
            P().GetHealthSystem().Heal(Player::HEALTH_MAX);
            P().Damage(nullptr, c.multiplier);
            int dealt = Player::HEALTH_MAX - P().GetHealthSystem().GetHealth();
            ASSERT_GE(dealt, c.min);
            ASSERT_LE(dealt, c.max);
            ++seen[dealt];
        }
        // The end values are the rare ones. With multiplier 1 only 6.4 to 6.5 rounds to 6, a 0.1
        // wide piece of a 3.2 wide range; if the factor is drawn evenly that is 1 hit in 32, so
        // 400 hits all but surely include one.
        EXPECT_GT(seen[c.min], 0) << "lowest amount reached, multiplier " << c.multiplier;
        EXPECT_GT(seen[c.max], 0) << "highest amount reached, multiplier " << c.multiplier;
    }
}

TEST_F(PlayerRoom, HealthZeroDoesNotEndTheLevel) {
    // Each hit takes at least 6, so thirty take 180 or more. The exact 0 expected below also shows
    // that surplus damage does not push health under zero.
    for (int i = 0; i < 30; ++i) P().Damage(nullptr, 1.0f);
    Run(5);
    EXPECT_EQ(P().GetHealthSystem().GetHealth(), 0);
    EXPECT_TRUE(P().Owner().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(P().GetHealthBar()->Bar()->GetTransform().LocalScale().x, 0.0f) << "bar empty";
}

TEST_F(PlayerRoom, Key2And3NeedTheirPickups) {
    // Keys 2 and 3 are each pressed and released, one event per frame from 0 to 3, so the run of
    // four frames below plays the whole script.
    Script(R"({"events": [{"frame": 0, "key": "2", "down": true}, {"frame": 1, "key": "2", "down": false},
                          {"frame": 2, "key": "3", "down": true}, {"frame": 3, "key": "3", "down": false}]})");
    Run(4);
    EXPECT_EQ(P().GetWeapon(), &P().GetWeaponPistol());
    P().weaponShotgunP();
    EXPECT_EQ(P().GetWeapon(), &P().GetWeaponShotgun()) << "the on-screen button ignores the pickup";
    // Back to the pistol first, so that the shotgun seen after the pickup can only have been
    // selected by the pickup.
    P().weaponPistolP();

    // Walk onto the shotgun pickup.
    ASSERT_NE(StepOnto("PickupShotgun"), nullptr);
    EXPECT_TRUE(P().CanUseShotgun());
    EXPECT_EQ(P().GetWeapon(), &P().GetWeaponShotgun());
    EXPECT_EQ(SceneObject::Find("PickupShotgun"), nullptr) << "consumed";
    EXPECT_FLOAT_EQ(BarAlpha("shotgun"), 1.0f);
    EXPECT_LT(BarAlpha("rifle"), 1.0f) << "a shotgun pickup leaves the rifle slot alone";
    EXPECT_EQ(AmmoText().text, "4/4");

    // The runs below are cut to these frames: two for key 1, two for key 2, one for the press of
    // key 3. Moving an event means changing the run lengths too.
    Script(R"({"events": [{"frame": 0, "key": "1", "down": true}, {"frame": 1, "key": "1", "down": false},
                          {"frame": 2, "key": "2", "down": true}, {"frame": 3, "key": "2", "down": false},
                          {"frame": 4, "key": "3", "down": true}]})");
    Run(2);
    EXPECT_EQ(P().GetWeapon(), &P().GetWeaponPistol());
    Run(2);
    EXPECT_EQ(P().GetWeapon(), &P().GetWeaponShotgun());
    Run(1);
    EXPECT_EQ(P().GetWeapon(), &P().GetWeaponShotgun()) << "still no rifle";
}

TEST_F(PlayerRoom, OneObjectWithBothWeaponPickupsGrantsBothRifleLast) {
    std::vector<WeaponType> picked;
    // The order of the grants is recorded through the event, since the weapon held at the end
    // would show only the last one.
    P().OnPickedUpWeapon.Subscribe([&](const void*, const WeaponType& t) { picked.push_back(t); });
    SceneObject* both = SceneObject::Create("Both");
    both->SetLayer(Engine::Layers::NameToLayer("Pickup"));
    both->GetTransform().SetPosition({-60, -40, 0});
    auto* trigger = both->AddComponent<Engine::CircleCollider2D>();
    trigger->SetTrigger(true);
    trigger->SetRadius(6.0f);
    both->AddComponent<PickupShotgun>();
    both->AddComponent<PickupRifle>();
    // One frame passes with the new object in place before the player is moved onto it.
    Run(1);
    Teleport(-60, -40);
    Run(2);
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0], WeaponType::Shotgun);
    EXPECT_EQ(picked[1], WeaponType::Rifle);
    EXPECT_EQ(P().GetWeapon(), &P().GetWeaponRifle());
    EXPECT_TRUE(P().CanUseShotgun());
    EXPECT_TRUE(P().CanUseRifle());
    EXPECT_FLOAT_EQ(BarAlpha("shotgun"), 1.0f);
    EXPECT_FLOAT_EQ(BarAlpha("rifle"), 1.0f);
    EXPECT_EQ(SceneObject::Find("Both"), nullptr);
}

TEST_F(PlayerRoom, HealthPickupAtFullHealthStillTintsAndIsConsumed) {
    ASSERT_NE(StepOnto("PickupHealth"), nullptr);
    EXPECT_EQ(SceneObject::Find("PickupHealth"), nullptr);
    auto* tint = P().Owner().GetComponent<MaterialTintColor>();
    EXPECT_GT(tint->TintColor().g, 0.9f) << "green";
    EXPECT_EQ(P().GetHealthSystem().GetHealth(), Player::HEALTH_MAX);
}

TEST_F(PlayerRoom, WeaponsKeepTheirOwnAmmunitionAndTheDisplayFollows) {
    P().SetCanUseShotgun();
    P().weaponPistolP();
    // Seven shots from a full 12 leave 5, and each call must report that it had a round to spend.
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(P().GetWeaponPistol().TrySpendAmmo());
    EXPECT_EQ(AmmoText().text, "5/12");
    P().weaponShotgunP();
    EXPECT_EQ(AmmoText().text, "4/4");
    P().weaponPistolP();
    EXPECT_EQ(AmmoText().text, "5/12");
    EXPECT_EQ(AmmoText().color, Engine::Color::White());
    // The remaining five rounds go, and at 0 the text has to change from white to red.
    for (int i = 0; i < 5; ++i) P().GetWeaponPistol().TrySpendAmmo();
    EXPECT_EQ(AmmoText().text, "0/12");
    EXPECT_EQ(AmmoText().color, Engine::Color::Red());
    // The pistol is the weapon shown here. A display still listening to the shotgun would now
    // write its count, 3 of 4, over the pistol's.
    P().GetWeaponShotgun().TrySpendAmmo();
    EXPECT_EQ(AmmoText().text, "0/12") << "a weapon no longer shown does not write the text";
}

}  // namespace
