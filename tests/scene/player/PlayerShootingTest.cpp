// Firing and reloading through the aiming rig, driven by the pointer.

#include "engine/core/Time.h"
#include "engine/render/RendererComponent.h"
#include "game/animation/rigs/CharacterAim_Base.h"
#include "game/effects/ShellParticleSystemHandler.h"
#include "tests/scene/player/PlayerRoomFixture.h"

namespace {

// Aims to the right of the player (into the open room) and holds or taps the button.
const char* AIM = R"({"frame": 0, "pointerWorld": [20.0, 0.0]})";

// `more` follows the aim event inside the array, so it must begin with a comma or be empty;
// Events("") only points.
std::string Events(const std::string& more) { return std::string(R"({"events": [)") + AIM + more + "]}"; }

TEST_F(PlayerRoom, RifleFiresEvery009SecondsUntilEmptyThenReloadsForTheRigsReloadAnimation) {
    P().SetCanUseRifle();
    // At 0.01 s a frame the delay of 0.09 s spans nine frames, and rounding can push a shot one
    // frame later, hence gaps of 0.09 to 0.10 s.
    const float dt = 0.01f;
    Script(Events(R"(, {"frame": 1, "button": 0, "down": true})"));
    RunUntil([&] { return Aim().GetState() == PlayerAim::State::Reloading; }, 600, dt);
    ASSERT_EQ(shots.size(), 25u);
    for (std::size_t i = 1; i < shots.size(); ++i) {
        float gap = shots[i] - shots[i - 1];
        EXPECT_GE(gap, 0.09f - 1e-4f) << "shot " << i;
        EXPECT_LE(gap, 0.09f + dt + 1e-4f) << "shot " << i;
    }
    EXPECT_EQ(P().GetWeaponRifle().GetAmmo(), 0);
    // The magazine is refilled exactly when the rig's reload animation ends.
    CharacterAim_Base& rig = *Swap().GetCharacterAimBase();
    float reloadStart = Engine::Time::GameTime();
    ASSERT_TRUE(rig.IsReloading());
    // The checks come before each step, so they hold for every frame the rig is still reloading,
    // and the refill must appear in the very frame it stops. The 5 s bound ends the loop if the
    // animation never does.
    while (rig.IsReloading() && Engine::Time::GameTime() < reloadStart + 5.0f) {
        EXPECT_EQ(P().GetWeaponRifle().GetAmmo(), 0);
        EXPECT_EQ(Aim().GetState(), PlayerAim::State::Reloading);
        Run(1, dt);
    }
    EXPECT_EQ(P().GetWeaponRifle().GetAmmo(), 25);
    EXPECT_EQ(Aim().GetState(), PlayerAim::State::Normal);
    EXPECT_GT(Engine::Time::GameTime() - reloadStart, 0.1f) << "the reload takes time";
    EXPECT_EQ(shots.size(), 25u) << "no shot while reloading";
    Run(10, dt);
    EXPECT_GT(shots.size(), 25u) << "the held button fires again after the reload";
}

TEST_F(PlayerRoom, PistolFiresOncePerPressAndHonoursItsDelay) {
    // Press at 0 (held 10 frames), again 0.1 s later (ignored), again 0.15 s after the first.
    Script(Events(R"(, {"frame": 1, "button": 0, "down": true}, {"frame": 4, "button": 0, "down": false},
                     {"frame": 7, "button": 0, "down": true}, {"frame": 8, "button": 0, "down": false},
                     {"frame": 10, "button": 0, "down": true}, {"frame": 11, "button": 0, "down": false})"));
    // The three runs cover frames 0–3, 4–7 and 8–11. Counted from the shot at frame 1, the press
    // at frame 7 comes after 6/60 = 0.1 s and is dropped; the one at frame 10 comes after 9/60 =
    // 0.15 s, exactly the delay, and fires.
    Run(4);
    EXPECT_EQ(shots.size(), 1u) << "held: one shot";
    Run(4);
    EXPECT_EQ(shots.size(), 1u) << "0.1 s after the first: too early";
    Run(4);
    EXPECT_EQ(shots.size(), 2u) << "0.15 s after the first";
    EXPECT_EQ(P().GetWeaponPistol().GetAmmo(), 10);
}

TEST_F(PlayerRoom, ShotHitsAWallWithoutHarm) {
    int tracerEnds = 0;
    CharacterAim_Base::OnShootEventArgs last;
    Swap().OnShoot.Subscribe([&](const void*, const CharacterAim_Base::OnShootEventArgs& e) {
        last = e;
        ++tracerEnds;
    });
    // The centre block's face is at x = −20, y 10…20; the player stands below its left end.
    Teleport(-40, 15);
    Run(2);
    // The pointer lies beyond the block at the player's own height, so the shot runs level into
    // the face at x = −20; one unit on gives the expected −19.
    Script(R"({"events": [{"frame": 0, "pointerWorld": [0.0, 15.0]}, {"frame": 1, "button": 0, "down": true}]})");
    Run(3);
    ASSERT_EQ(tracerEnds, 1);
    ASSERT_TRUE(last.hitObject);
    EXPECT_EQ(last.hitObject->Name(), "WallColliders");
    EXPECT_NEAR(last.shootPosition.x, -19.0f, 0.5f) << "hit point plus one unit along the ray";
    EXPECT_EQ(P().GetHealthSystem().GetHealth(), Player::HEALTH_MAX);
}

TEST_F(PlayerRoom, EmptyPistolReloadsOnPressAndIgnoresPressesDuringIt) {
    while (P().GetWeaponPistol().TrySpendAmmo()) {
    }
    Script(Events(R"(, {"frame": 1, "button": 0, "down": true}, {"frame": 2, "button": 0, "down": false},
                     {"frame": 12, "button": 0, "down": true}, {"frame": 13, "button": 0, "down": false})"));
    Run(2);
    EXPECT_EQ(Aim().GetState(), PlayerAim::State::Reloading);
    // Runs through frame 13, past the second press at frame 12, while the reload is still going:
    // an accepted press would show up as a shot, a finished reload as ammo.
    Run(12);
    EXPECT_TRUE(shots.empty());
    EXPECT_EQ(P().GetWeaponPistol().GetAmmo(), 0);
}

TEST_F(PlayerRoom, RWithAFullMagazineDoesNothing) {
    int changes = 0;
    // Counting the event also catches a refill from full to full, which the ammo number alone
    // would hide.
    P().GetWeaponPistol().OnAmmoChanged.Subscribe([&](const void*, const Engine::EventArgs&) { ++changes; });
    Script(Events(R"(, {"frame": 1, "key": "R", "down": true})"));
    Run(3);
    EXPECT_EQ(Aim().GetState(), PlayerAim::State::Normal);
    EXPECT_FALSE(Swap().GetCharacterAimBase()->IsReloading());
    EXPECT_EQ(changes, 0);
}

TEST_F(PlayerRoom, FireRateDelaySurvivesAWeaponSwitch) {
    P().SetCanUseRifle();
    // SetCanUseRifle puts the rifle in hand, so the pistol must be taken up again for the first
    // shot.
    P().weaponPistolP();
    // Pistol shot, then key 3 and the button held: the rifle waits for the pistol's 0.15 s.
    Script(Events(R"(, {"frame": 1, "button": 0, "down": true}, {"frame": 2, "key": "3", "down": true})"));
    Run(3);
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_EQ(P().GetWeapon(), &P().GetWeaponRifle());
    RunUntil([&] { return shots.size() == 2; }, 60);
    ASSERT_EQ(shots.size(), 2u);
    // The rifle's own delay of 0.09 s would allow the second shot 0.06 s sooner, so this bound
    // shows that the delay belongs to the last shot, not to the weapon now in hand.
    EXPECT_GE(shots[1] - shots[0], 0.15f - 1e-4f);
}

TEST_F(PlayerRoom, WeaponChangeDuringAReloadEndsItWithoutRefilling) {
    P().SetCanUseShotgun();
    P().weaponPistolP();
    // A full magazine ignores R, so three rounds go first: 12 − 3 = 9 is the count that must
    // survive the abandoned reload.
    for (int i = 0; i < 3; ++i) P().GetWeaponPistol().TrySpendAmmo();
    Script(Events(R"(, {"frame": 1, "key": "R", "down": true}, {"frame": 2, "key": "R", "down": false},
                     {"frame": 4, "key": "2", "down": true})"));
    Run(2);
    ASSERT_EQ(Aim().GetState(), PlayerAim::State::Reloading);
    Run(3);
    EXPECT_EQ(P().GetWeapon(), &P().GetWeaponShotgun());
    EXPECT_EQ(Aim().GetState(), PlayerAim::State::Normal) << "the reload ended with the change";
    Run(180);
    EXPECT_EQ(P().GetWeaponPistol().GetAmmo(), 9) << "the abandoned reload refills nothing";
    EXPECT_EQ(P().GetWeaponShotgun().GetAmmo(), 4);
}

TEST_F(PlayerRoom, PausedRifleDelayDoesNotRunOut) {
    P().SetCanUseRifle();
    Script(Events(R"(, {"frame": 1, "button": 0, "down": true})"));
    Run(2);
    ASSERT_EQ(shots.size(), 1u);
    Engine::Time::SetTimeScale(0.0f);
    // Sixty paused frames would outlast the 0.09 s delay many times over if it ran on anything but
    // game time. The 12 frames after the pause are 0.2 s, room enough for the next shot.
    Run(60);
    EXPECT_EQ(shots.size(), 1u);
    Engine::Time::SetTimeScale(1.0f);
    Run(12);
    EXPECT_GE(shots.size(), 2u);
}


struct ShotCase {
    const char* name;
    Weapon::WeaponType type;
    std::size_t tracers;
    std::size_t casings;
};

class PlayerShotEffects : public PlayerRoom, public ::testing::WithParamInterface<ShotCase> {};

// One shot: its tracers are new renderers (flash and casings draw on shared meshes), its casings
// new shell particles.
TEST_P(PlayerShotEffects, TracersAndCasingsPerShot) {
    const ShotCase& c = GetParam();
    P().SetCanUseShotgun();
    P().SetCanUseRifle();
    Weapon& weapon = c.type == Weapon::WeaponType::Shotgun ? P().GetWeaponShotgun()
                     : c.type == Weapon::WeaponType::Rifle ? P().GetWeaponRifle()
                                                           : P().GetWeaponPistol();
    // Each unlock changes the weapon in hand, so the one under test is chosen last.
    P().SetWeapon(weapon);
    Script(Events(""));
    Run(3);
    ShellParticleSystemHandler* shells = ShellParticleSystemHandler::Instance.Get();
    ASSERT_NE(shells, nullptr);
    // Baselines are taken once the weapon is in hand and three frames have passed, so only what
    // the shot adds is counted.
    std::size_t renderers = Engine::RendererComponent::Live().size();
    std::size_t casings = shells->SingleList().size();
    Script(R"({"events": [{"frame": 0, "button": 0, "down": true}]})");
    Run(1);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(Engine::RendererComponent::Live().size() - renderers, c.tracers);
    EXPECT_EQ(shells->SingleList().size() - casings, c.casings);
    EXPECT_EQ(weapon.GetAmmo(), weapon.GetAmmoMax() - 1) << "one round however many tracers";
}

// The shotgun row tells the counts apart: five tracers and three casings from one round, where the
// other weapons give one of each.
INSTANTIATE_TEST_SUITE_P(Weapons, PlayerShotEffects,
                         ::testing::Values(ShotCase{"Pistol", Weapon::WeaponType::Pistol, 1, 1},
                                           ShotCase{"Rifle", Weapon::WeaponType::Rifle, 1, 1},
                                           ShotCase{"Shotgun", Weapon::WeaponType::Shotgun, 5, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
