// The first rooms played with a gamepad only, through scripted pad events: the left stick walks out
// through the start door, the right stick aims, the trigger fires, "a" rolls, the shoulders cycle
// the collected weapons, start pauses; a pad pulled out mid-run lets go of everything it held.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/kit/UtilsClass.h"
#include "game/player/PadAim.h"
#include "tests/scene/controls/LevelFixture.h"

namespace {

TEST_F(LevelScene, TheLeftStickWalksThroughTheStartDoor) {
    Engine::SceneObject* door = Engine::SceneObject::Find("/Level/Doors/Start door");
    ASSERT_NE(door, nullptr);
    const float doorX = door->GetTransform().Position().x;
    const float startX = P().GetPosition().x;
    ASSERT_LT(startX, doorX);
    // Within the stick's dead zone the player stands still.
    Script(R"({"events": [{"frame": 0, "gamepad": "added"}, {"frame": 0, "gamepadAxis": "leftx", "value": 0.15},
                          {"frame": 0, "gamepadAxis": "lefty", "value": -0.1}]})");
    Run(30);
    EXPECT_NEAR(P().GetPosition().x, startX, 0.01f);
    // Full right: the player walks at full speed and out through the door once it has opened.
    Script(
        R"({"events": [{"frame": 0, "gamepadAxis": "leftx", "value": 1.0}, {"frame": 0, "gamepadAxis": "lefty", "value": 0.0}]})");
    Run(10);
    EXPECT_NEAR(Velocity().x, 50.0f, 0.5f);
    int frames = RunUntil([&] { return P().GetPosition().x > doorX + 20.0f; }, 600);
    EXPECT_LT(frames, 600) << "stuck at x " << P().GetPosition().x << ", door at " << doorX;
    // Let go: the player stops.
    Script(R"({"events": [{"frame": 0, "gamepadAxis": "leftx", "value": 0.0}]})");
    Run(3);
    EXPECT_EQ(Velocity(), Engine::Vector2(0, 0));
}

TEST_F(LevelScene, TheRightStickAimsAndThePointerTakesOverWhenItMoves) {
    const struct {
        float x, y, angle;
    } sticks[] = {
        {0, -1, -90}, {-1, 0, 180}, {0.7f, 0.7f, 45}, {0.1f, 0.1f, 45} /* at rest: the last direction stays */};
    for (const auto& s : sticks) {
        SCOPED_TRACE(testing::Message() << s.x << ", " << s.y);
        Script(R"({"events": [{"frame": 0, "gamepadAxis": "rightx", "value": )" + std::to_string(s.x) +
               R"(}, {"frame": 0, "gamepadAxis": "righty", "value": )" + std::to_string(s.y) + "}]}");
        Run(2);
        EXPECT_TRUE(PadAim::StickAiming());
        EXPECT_NEAR(std::fabs(AimAngle()), std::fabs(s.angle), 1.0f);
        EXPECT_GT(AimAngle() * s.angle, -1.0f) << "the same side";
    }
    // The mouse moved: it aims again (to the player's right).
    Engine::Vector3 at = P().GetPosition();
    Script(R"({"events": [{"frame": 0, "pointerWorld": [)" + std::to_string(at.x + 30) + ", " + std::to_string(at.y) +
           "]}]}");
    Run(2);
    EXPECT_FALSE(PadAim::StickAiming());
    Engine::Vector3 toPointer = Quillfen::Utils::UtilsClass::GetMouseWorldPosition() - P().GetPosition();
    EXPECT_NEAR(AimAngle(), Quillfen::Utils::UtilsClass::GetAngleFromVectorFloat(toPointer), 1.0f);
    EXPECT_LT(std::fabs(AimAngle()), 40.0f) << "to the right, where the pointer is";
}

TEST_F(LevelScene, TheTriggerFiresAndAButtonRolls) {
    Script(R"({"events": [{"frame": 0, "gamepadAxis": "rightx", "value": 1.0},
                          {"frame": 1, "gamepadAxis": "triggerright", "value": 0.9},
                          {"frame": 40, "gamepadAxis": "triggerright", "value": 0.0},
                          {"frame": 50, "gamepadAxis": "triggerright", "value": 1.0}]})");
    int ammo = P().GetWeaponPistol().GetAmmo();
    Run(45);
    // The pistol fires once per pull, however long the trigger is held.
    EXPECT_EQ(shots.size(), 1u);
    Run(10);
    EXPECT_EQ(shots.size(), 2u);
    EXPECT_EQ(P().GetWeaponPistol().GetAmmo(), ammo - 2);

    Script(
        R"({"events": [{"frame": 0, "gamepadAxis": "leftx", "value": -1.0}, {"frame": 0, "gamepadAxis": "triggerright", "value": 0.0},
                          {"frame": 3, "gamepadButton": "a", "down": true}, {"frame": 4, "gamepadButton": "a", "down": false}]})");
    Run(5);
    EXPECT_EQ(Roll().GetState(), PlayerDodgeRoll::State::Rolling);
    EXPECT_LT(Velocity().x, -100.0f) << "rolls the way it walked";
}

TEST_F(LevelScene, ShouldersCycleTheCollectedWeaponsAndStartPauses) {
    auto press = [&](const char* button) {
        Script(std::string(R"({"events": [{"frame": 0, "gamepadButton": ")") + button + R"(", "down": true},
                                          {"frame": 1, "gamepadButton": ")" +
               button + R"(", "down": false}]})");
        Run(2);
    };
    press("rightshoulder");
    EXPECT_EQ(P().GetWeapon(), &P().GetWeaponPistol()) << "nothing else collected yet";
    P().SetCanUseRifle();
    P().SetWeapon(P().GetWeaponPistol());
    press("rightshoulder");
    EXPECT_EQ(P().GetWeapon(), &P().GetWeaponRifle()) << "the shotgun is skipped";
    P().SetCanUseShotgun();
    P().SetWeapon(P().GetWeaponRifle());
    const struct {
        const char* button;
        Weapon& (Player::*weapon)();
    } steps[] = {{"rightshoulder", &Player::GetWeaponPistol},
                 {"rightshoulder", &Player::GetWeaponShotgun},
                 {"leftshoulder", &Player::GetWeaponPistol},
                 {"leftshoulder", &Player::GetWeaponRifle}};
    for (const auto& s : steps) {
        press(s.button);
        EXPECT_EQ(P().GetWeapon(), &(P().*s.weapon)()) << s.button;
    }
    press("start");
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(OverlayShown());
    // Paused, the pad acts no more: no shot, no switch.
    Script(
        R"({"events": [{"frame": 0, "gamepadAxis": "triggerright", "value": 1.0}, {"frame": 0, "gamepadButton": "leftshoulder", "down": true}]})");
    Run(3);
    EXPECT_TRUE(shots.empty());
    EXPECT_EQ(P().GetWeapon(), &P().GetWeaponRifle());
}

TEST_F(LevelScene, APadPulledOutLetsGoOfTheStickAndTheTrigger) {
    P().SetCanUseRifle();  // automatic: fires while the trigger is held
    Script(R"({"events": [{"frame": 0, "gamepad": "added"}, {"frame": 0, "gamepadAxis": "leftx", "value": 0.0},
                          {"frame": 0, "gamepadAxis": "lefty", "value": -1.0}, {"frame": 0, "gamepadAxis": "rightx", "value": -1.0},
                          {"frame": 0, "gamepadAxis": "triggerright", "value": 1.0}, {"frame": 30, "gamepad": "removed"}]})");
    Run(30);
    ASSERT_GT(shots.size(), 2u);
    ASSERT_LT(Velocity().y, -40.0f);
    Run(3);
    std::size_t fired = shots.size();
    Engine::Vector3 stoppedAt = P().GetPosition();
    Run(60);
    EXPECT_EQ(shots.size(), fired) << "the trigger was let go";
    EXPECT_EQ(Velocity(), Engine::Vector2(0, 0));
    EXPECT_NEAR(P().GetPosition().y, stoppedAt.y, 0.01f);
    EXPECT_EQ(Engine::Input::GamepadCount(), 0);
}

}  // namespace
