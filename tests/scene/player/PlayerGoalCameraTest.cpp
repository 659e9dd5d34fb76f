// The goal sequence, the camera follow and zoom, and the cinematic bars.

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/animation/objects/V_Object.h"
#include "game/assets/GameAssets.h"
#include "game/player/CameraFollow.h"
#include "game/player/CinematicBars.h"
#include "tests/scene/player/PlayerRoomFixture.h"

using Engine::SceneObject;
using Quillfen::Components::CameraFollow;

namespace {

Engine::Camera& MainCamera() { return *Engine::Camera::Main(); }
Engine::Vector3 CameraPosition() { return MainCamera().GetTransform().Position(); }

TEST_F(PlayerRoom, ReachingTheStarPlaysTheWinSequence) {
    SceneObject* star = StepOnto("Star");
    ASSERT_NE(star, nullptr);
    EXPECT_FALSE(star->ActiveSelf());
    EXPECT_TRUE(P().ReachedGoal());
    EXPECT_EQ(Swap().GetSkeletonType(), PlayerSwapAimNormal::SkeletonType::Normal) << "win pose on the walking rig";
    EXPECT_FALSE(Aim().Enabled());
    EXPECT_FALSE(Movement().Enabled());
    EXPECT_FALSE(P().GetAimLightTransform()->Owner().ActiveSelf());
    EXPECT_FALSE(P().GetHealthBar()->RootObject()->ActiveSelf());
    auto* body = P().GetTransform().Find("Body")->Owner().GetComponent<Engine::MeshRenderer>();
    EXPECT_EQ(body->SharedMaterial(), GameAssets::i()->m_PlayerWinOutline);

    // Walking is off: the joystick no longer moves the player, and no shot is fired.
    float x0 = X();
    Script(R"({"events": [{"frame": 0, "joystick": [-1.0, 0.0]}, {"frame": 0, "button": 0, "down": true}]})");
    Run(36);  // 0.6 s
    EXPECT_FLOAT_EQ(X(), x0);
    EXPECT_TRUE(shots.empty());
    EXPECT_NEAR(CinematicBars::Instance()->CurrentSize(), Player::GOAL_BARS_SIZE, 1e-3f);
    // The camera settles on the spot and eases down to 35 without passing it.
    float previous = MainCamera().orthographicSize;
    for (int i = 0; i < 600; ++i) {
        Run(1);
        float size = MainCamera().orthographicSize;
        ASSERT_LE(size, previous);
        ASSERT_GE(size, Player::GOAL_CAMERA_ZOOM);
        previous = size;
    }
    EXPECT_NEAR(previous, Player::GOAL_CAMERA_ZOOM, 0.1f);
    EXPECT_NEAR(CameraPosition().x, x0, 0.1f);

    // A roll still works after the goal, and its end brings walking and aiming back.
    Script(R"({"events": [{"frame": 0, "key": "Space", "down": true}]})");
    Run(1);
    EXPECT_EQ(Roll().GetState(), PlayerDodgeRoll::State::Rolling);
    Run(30);
    EXPECT_TRUE(Movement().Enabled());
    EXPECT_EQ(Swap().GetSkeletonType(), PlayerSwapAimNormal::SkeletonType::Aim);
}

TEST_F(PlayerRoom, CameraGlidesThreeTimesFrameTimeOfTheDistance) {
    CameraFollow& follow = *CameraFollow::Instance();
    Engine::Vector3 start = CameraPosition();
    follow.SetCameraFollowPosition(start + Engine::Vector3{30, 0, 0});
    Run(1);
    EXPECT_NEAR(CameraPosition().x - start.x, 1.5f, 1e-3f) << "30 × 3 / 60";
    EXPECT_FLOAT_EQ(CameraPosition().z, start.z);
    // A frame of 0.4 s (the loop's cap) covers 1.2 times the remaining 28.5 units: past the target.
    Run(1, 0.4f);
    EXPECT_NEAR(CameraPosition().x, start.x + 30 + 0.2f * 28.5f, 1e-2f);
    // A step of 1 s would end twice as far on the other side: it lands on the target instead.
    follow.SetCameraFollowPosition(start);
    Engine::Time::Mutable().deltaTime = 1.0f;
    follow.OnUpdate();
    EXPECT_FLOAT_EQ(CameraPosition().x, start.x);
}

TEST_F(PlayerRoom, CameraFollowsThePlayer) {
    Script(R"({"events": [{"frame": 0, "joystick": [0.0, 1.0]}, {"frame": 30, "joystick": null}]})");
    Run(30);
    EXPECT_LT(CameraPosition().y, Y()) << "the camera trails";
    Run(240);
    EXPECT_NEAR(CameraPosition().y, Y(), 0.05f);
}

TEST_F(PlayerRoom, CinematicBarsShowFastThenHideOverHalfASecond) {
    CinematicBars& bars = *CinematicBars::Instance();
    CinematicBars::Show_Static(150, 0.01f);
    Run(1);
    EXPECT_FLOAT_EQ(bars.CurrentSize(), 150.0f);
    EXPECT_FLOAT_EQ(bars.BottomBar()->SizeDelta().y, 150.0f);
    CinematicBars::Show_Static(0, 0.5f);
    Run(15);
    EXPECT_NEAR(bars.CurrentSize(), 75.0f, 0.5f);
    Run(15);
    EXPECT_NEAR(bars.CurrentSize(), 0.0f, 0.5f);
    Run(1);
    EXPECT_FLOAT_EQ(bars.CurrentSize(), 0.0f);
    EXPECT_FALSE(bars.IsActive());
}

TEST_F(PlayerRoom, PauseFreezesCameraAndBars) {
    CameraFollow::Instance()->SetCameraFollowPosition(CameraPosition() + Engine::Vector3{30, 0, 0});
    CameraFollow::Instance()->SetCameraZoom(35);
    CinematicBars::Show_Static(150, 1.0f);
    Run(1);
    Engine::Vector3 camera = CameraPosition();
    float size = MainCamera().orthographicSize;
    float bars = CinematicBars::Instance()->CurrentSize();
    Engine::Time::SetTimeScale(0.0f);
    Run(30);
    EXPECT_EQ(CameraPosition(), camera);
    EXPECT_FLOAT_EQ(MainCamera().orthographicSize, size);
    EXPECT_FLOAT_EQ(CinematicBars::Instance()->CurrentSize(), bars);
}

TEST(CinematicBarsWithout, ShowStaticInASceneWithoutBarsDoesNothing) {
    TestSupport::GameSession session;
    ASSERT_TRUE(session.Load("AnimationShowcase"));
    session.Frames(1);
    EXPECT_EQ(CinematicBars::Instance(), nullptr);
    CinematicBars::Show_Static(150, 0.6f);
    CinematicBars::Hide_Static(0.6f);
    session.Frames(1);
    EXPECT_EQ(CinematicBars::Instance(), nullptr);
}


// Loading the room again (a restart) destroys the player with its rig; the new player's frames
// must not step the old rig's animation object (ASan reports it if they do).
TEST_F(PlayerRoom, ReloadingTheRoomLeavesNoRigBehind) {
    P().SetCanUseRifle();
    Script(R"({"events": [{"frame": 0, "pointerWorld": [20.0, 0.0]}, {"frame": 1, "button": 0, "down": true}]})");
    Run(10);
    ASSERT_FALSE(shots.empty());
    std::size_t before = V_ObjectSystem::V_Object::instanceList->size();
    ASSERT_TRUE(session.Load("PlayerTestRoom"));
    Run(30);
    ASSERT_NE(Player::Instance(), nullptr);
    EXPECT_EQ(V_ObjectSystem::V_Object::instanceList->size(), before) << "one aiming rig object, the new one";
    EXPECT_EQ(Player::Instance()->GetWeapon(), &Player::Instance()->GetWeaponPistol());
}

}  // namespace
