/*
 * Starts the level with a fixed random seed, clicks past the overlay, and records the game time of
 * each shot. The other helpers read the player's state, so they need SetUp to have succeeded
 * first.
 */
#include "tests/scene/controls/LevelFixture.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/UI_Controls.h"
#include "game/player/PlayerSwapAimNormal.h"

void LevelScene::SetUp() {
    Engine::Random::Shared().SetSeed(5);
    ASSERT_TRUE(session.Load("GameScene"));
    Script(R"({"events": []})");
    Run(2);
    ASSERT_NE(Player::Instance(), nullptr);
    ASSERT_TRUE(session.Click("continueBtn"));
    ASSERT_EQ(Engine::Time::TimeScale(), 1.0f);
    P().Owner().GetComponent<PlayerMain>()->GetPlayerSwapAimNormal()->OnShoot.Subscribe(
        [this](const void*, const CharacterAim_Base::OnShootEventArgs&) { shots.push_back(Engine::Time::GameTime()); });
}

Engine::Vector2 LevelScene::Velocity() const {
    return P().Owner().GetComponent<PlayerMain>()->GetPlayerRigidbody2D()->Velocity();
}

// NaN fails the tests' comparisons when the light is missing. fmod keeps the sign and stays within
// one turn, so one correction is enough: 270 becomes -90, and -180 becomes 180.
float LevelScene::AimAngle() const {
    Engine::Transform* light = P().GetTransform().Find("AimLight");
    if (light == nullptr) return NAN;
    float a = std::fmod(light->Angle(), 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

bool LevelScene::OverlayShown() const {
    UI_Controls* overlay = UI_Controls::Instance();
    return overlay != nullptr && overlay->Owner().ActiveInHierarchy();
}
