// Walking and the dodge roll in the test room.

#include <cmath>

#include "engine/core/Time.h"
#include "tests/scene/player/PlayerRoomFixture.h"

namespace {

// Three one-frame runs separate the stages: frame 0 reads the stick, frame 1 turns that reading
// into a walk direction, and the physics step of frame 2 moves the body.
TEST_F(PlayerRoom, WalkingFollowsTheJoystickOneFrameLate) {
    float x0 = X();
    Script(R"({"events": [{"frame": 0, "joystick": [1.0, 0.0]}]})");
    Run(1);
    EXPECT_FLOAT_EQ(Movement().GetMoveDir().x, 0.0f) << "the frame's walk uses the previous frame's reading";
    EXPECT_FLOAT_EQ(X(), x0);
    Run(1);
    EXPECT_FLOAT_EQ(Movement().GetMoveDir().x, 1.0f);
    Run(1);
    EXPECT_NEAR(X() - x0, PlayerMovementHandler::SPEED * DT, 0.01f) << "one physics step at full speed";
    EXPECT_EQ(Swap().GetSkeletonType(), PlayerSwapAimNormal::SkeletonType::Aim);
}

// The last direction keeps the stick's deflection as well as its heading: −0.5 stays −0.5 and is
// not stretched to −1.
TEST_F(PlayerRoom, ReleasedJoystickKeepsTheLastDirection) {
    Script(R"({"events": [{"frame": 0, "joystick": [0.0, -0.5]}, {"frame": 3, "joystick": null}]})");
    Run(8);
    EXPECT_FLOAT_EQ(Movement().GetMoveDir().y, 0.0f);
    EXPECT_FLOAT_EQ(Movement().GetLastMoveDir().y, -0.5f);
}

// One joystick strength to roll with; `name` becomes the test's suffix, so it must be unique and
// made of letters, digits or underscores.
struct RollCase {
    const char* name;
    float deflection;
};

class PlayerRollDeflection : public PlayerRoom, public ::testing::WithParamInterface<RollCase> {};

// Walks one frame at the deflection, lets go, rolls: returns {frames rolled, distance}.
TEST_P(PlayerRollDeflection, RollLengthAndDistanceScaleWithDeflection) {
    float k = GetParam().deflection;
    // The stick is out for frame 0 alone, yet frame 1 still walks on that reading, which is enough
    // to set the last direction. By frame 6 the stick has long been released, so the roll takes
    // its direction from there.
    Script(R"({"events": [{"frame": 0, "joystick": [)" + std::to_string(k) +
           R"(, 0.0]}, {"frame": 1, "joystick": null}, {"frame": 6, "key": "Space", "down": true},
                         {"frame": 7, "key": "Space", "down": false}]})");
    Run(6);
    ASSERT_EQ(Roll().GetState(), PlayerDodgeRoll::State::Normal);
    float x0 = X();
    Run(1);
    ASSERT_EQ(Roll().GetState(), PlayerDodgeRoll::State::Rolling);
    EXPECT_FALSE(Movement().Enabled());
    EXPECT_FALSE(Aim().Enabled()) << "no aiming while rolling";
    EXPECT_EQ(Swap().GetSkeletonType(), PlayerSwapAimNormal::SkeletonType::Normal);
    int frames = RunUntil([&] { return Roll().GetState() == PlayerDodgeRoll::State::Normal; }, 200);
    Run(2);  // the last roll velocity is applied at the next physics step
    float distance = X() - x0;
    // 250 × (1 − 5/60)^n < 50 first at n = 19: the roll ends 19 frames after the frame it began.
    EXPECT_EQ(frames, 19);
    // Summing 250 × (11/12)^n / 60 over n = 0…18 gives about 40.4 units at full deflection; the
    // tolerance shrinks with `k`, so half deflection must land within 18 to 22.
    EXPECT_NEAR(distance, 40.0f * k, 4.0f * k);
    EXPECT_TRUE(Movement().Enabled());
    EXPECT_TRUE(Aim().Enabled());
    EXPECT_EQ(Aim().GetState(), PlayerAim::State::Normal);
    EXPECT_EQ(Swap().GetSkeletonType(), PlayerSwapAimNormal::SkeletonType::Aim);
}

INSTANTIATE_TEST_SUITE_P(Deflections, PlayerRollDeflection,
                         ::testing::Values(RollCase{"Full", 1.0f}, RollCase{"Half", 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerRoom, HalfDeflectionRollsHalfAsFar) {
    float distances[2];
    for (int i = 0; i < 2; ++i) {
        // Both rolls start at the same point in the same scene, so the ratio can be held to
        // 0.49…0.51, tighter than the 10 % allowed for a single distance.
        Teleport(-60, 0);
        Script(std::string(R"({"events": [{"frame": 0, "joystick": [)") + (i == 0 ? "1.0" : "0.5") +
               R"(, 0.0]}, {"frame": 1, "joystick": null}, {"frame": 6, "key": "Space", "down": true},
                                 {"frame": 7, "key": "Space", "down": false}]})");
        Run(6);
        float x0 = X();
        Run(40);
        distances[i] = X() - x0;
    }
    EXPECT_NEAR(distances[1] / distances[0], 0.5f, 0.01f);
}

// With no walk before it the last direction is zero, so the roll runs its course without moving
// the body.
TEST_F(PlayerRoom, RollWithoutWalkingStaysButIsInvulnerable) {
    float x0 = X();
    Script(R"({"events": [{"frame": 0, "key": "Space", "down": true}]})");
    Run(1);
    EXPECT_EQ(Roll().GetState(), PlayerDodgeRoll::State::Rolling);
    EXPECT_FLOAT_EQ(P().GetInvulnerableTime(), Engine::Time::GameTime() + Player::DODGE_INVULNERABLE_SECONDS);
    Run(30);
    EXPECT_FLOAT_EQ(X(), x0);
}

TEST_F(PlayerRoom, DodgeProtectsForTwoTenthsOfASecond) {
    int dodged = 0;
    P().OnDodged.Subscribe([&](const void*, const Engine::EventArgs&) { ++dodged; });
    Script(R"({"events": [{"frame": 0, "key": "Space", "down": true}]})");
    Run(1);
    EXPECT_EQ(dodged, 1);
    float start = P().GetInvulnerableTime() - Player::DODGE_INVULNERABLE_SECONDS;
    Run(5);  // 0.1 s after the start
    P().Damage(nullptr, 1.0f);
    EXPECT_EQ(P().GetHealthSystem().GetHealth(), Player::HEALTH_MAX) << "invulnerable";
    // Stops at the first frame whose game time reaches the end of the protection, so the hit that
    // follows tests the boundary itself; 0.2 s is about 12 frames, and 30 is only the limit.
    RunUntil([&] { return Engine::Time::GameTime() >= start + Player::DODGE_INVULNERABLE_SECONDS; }, 30);
    P().Damage(nullptr, 1.0f);
    EXPECT_LT(P().GetHealthSystem().GetHealth(), Player::HEALTH_MAX) << "protection over at 0.2 s";
}

TEST_F(PlayerRoom, PauseFreezesARunningRoll) {
    Script(R"({"events": [{"frame": 0, "joystick": [1.0, 0.0]}, {"frame": 1, "joystick": null},
                          {"frame": 4, "key": "Space", "down": true}]})");
    Run(6);
    ASSERT_EQ(Roll().GetState(), PlayerDodgeRoll::State::Rolling);
    float speed = Roll().GetRollSpeed();
    float x0 = X();
    Engine::Time::SetTimeScale(0.0f);
    // Thirty frames are longer than a whole roll of about 19, so a roll that ignored the time
    // scale would have ended here.
    Run(30);
    EXPECT_FLOAT_EQ(Roll().GetRollSpeed(), speed);
    EXPECT_FLOAT_EQ(X(), x0);
    Engine::Time::SetTimeScale(1.0f);
    Run(30);
    EXPECT_EQ(Roll().GetState(), PlayerDodgeRoll::State::Normal);
}

}  // namespace
