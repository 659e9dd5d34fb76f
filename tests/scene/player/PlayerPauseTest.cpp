// While the game is paused (time scale 0) the player's keys and presses do nothing, also once the
// game runs again: no roll, reload or weapon switch is started or remembered.

#include <functional>
#include <string>

#include "engine/core/Time.h"
#include "tests/scene/player/PlayerRoomFixture.h"

namespace {

TEST_F(PlayerRoom, GameplayInputIsIgnoredWhilePaused) {
    struct Case {
        const char* name;
        std::string events;  // frames 0 and 1, while paused
        std::function<void(Player&)> setUp;
    };
    const std::string AIM = R"({"frame": 0, "pointerWorld": [20.0, 0.0]})";
    auto tap = [&](const char* key) {
        return R"({"events": [)" + AIM + R"(, {"frame": 0, "key": ")" + key + R"(", "down": true},
                   {"frame": 1, "key": ")" + key + R"(", "down": false}]})";
    };
    const Case cases[] = {
        {"Space rolls", tap("Space"), [](Player&) {}},
        {"R reloads", tap("R"), [](Player& p) { ASSERT_TRUE(p.GetWeaponPistol().TrySpendAmmo()); }},
        {"1 picks the pistol", tap("1"), [](Player& p) { p.SetCanUseRifle(); }},
        {"2 picks the shotgun", tap("2"), [](Player& p) {
             p.SetCanUseShotgun();
             p.SetWeapon(p.GetWeaponPistol());
         }},
        {"3 picks the rifle", tap("3"), [](Player& p) {
             p.SetCanUseRifle();
             p.SetWeapon(p.GetWeaponPistol());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(session.Load("PlayerTestRoom"));
        Script(R"({"events": []})");
        Run(2);
        c.setUp(P());
        Run(1);
        const Weapon* weapon = P().GetWeapon();
        int ammo = P().GetWeaponPistol().GetAmmo();
        float invulnerableUntil = P().GetInvulnerableTime();

        Engine::Time::SetTimeScale(0.0f);
        Script(c.events);
        Run(4);
        Engine::Time::SetTimeScale(1.0f);
        Run(20);

        EXPECT_EQ(Roll().GetState(), PlayerDodgeRoll::State::Normal);
        EXPECT_FLOAT_EQ(P().GetInvulnerableTime(), invulnerableUntil) << "no fresh protection on resume";
        EXPECT_EQ(Aim().GetState(), PlayerAim::State::Normal);
        EXPECT_EQ(P().GetWeaponPistol().GetAmmo(), ammo);
        EXPECT_EQ(P().GetWeapon(), weapon);
    }
}

// The same keys act once the game runs, so the case above does not pass for want of a working key.
TEST_F(PlayerRoom, TheSameKeysActWhileRunning) {
    P().SetCanUseRifle();
    P().SetWeapon(P().GetWeaponPistol());
    Script(R"({"events": [{"frame": 0, "key": "3", "down": true}, {"frame": 1, "key": "3", "down": false}]})");
    Run(2);
    EXPECT_EQ(P().GetWeapon(), &P().GetWeaponRifle());
    ASSERT_TRUE(P().GetWeaponRifle().TrySpendAmmo());
    Script(R"({"events": [{"frame": 0, "key": "R", "down": true}, {"frame": 1, "key": "R", "down": false},
                          {"frame": 2, "key": "Space", "down": true}, {"frame": 3, "key": "Space", "down": false}]})");
    Run(3);
    EXPECT_EQ(Aim().GetState(), PlayerAim::State::Reloading);
    EXPECT_EQ(Roll().GetState(), PlayerDodgeRoll::State::Rolling);
}

}  // namespace
