// Settings applied live, without a restart: master and sound volume, camera-shake strength, and the
// contrast of the enemies' aim lines.

#include <functional>

#include "engine/audio/AudioListener.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/AimLineLook.h"
#include "game/enemies/AimingShoot.h"
#include "game/kit/Sound_Manager.h"
#include "game/kit/UtilsClass.h"
#include "game/settings/GameSettings.h"
#include "tests/scene/ui/SettingsFixture.h"

namespace SettingsTest {
namespace {

using Engine::Settings;
using Engine::Vector3;

// The tests change a setting while its effect is already running and check the running object, not
// the stored value.
class LiveSettingsTest : public SettingsFixture {};

TEST_F(LiveSettingsTest, MasterAndSoundVolumeReachTheListenerAndSoundsAlreadyPlaying) {
    ASSERT_TRUE(session.Load("GameScene"));
    session.Frames(3);  // the level's bootstrap brings up the sound service
    Engine::AudioSource* shot = Sound_Manager::PlaySound(Sound_Manager::Sound::Pistol_Fire);
    ASSERT_NE(shot, nullptr);
    // The volume at the default settings, the base for the expected value: a sound that plays at
    // 0.8 must drop to 0.4 at half volume.
    const float full = shot->volume;
    ASSERT_GT(full, 0.0f);
    // No frame runs after this sound started, so each change has to reach it within SetFloat.
    Settings::SetFloat(PlayerSettings::SOUND_VOLUME, 0.5f);
    EXPECT_FLOAT_EQ(shot->volume, full * 0.5f);
    // Started while the volume is at one half, so the step to zero is checked on a sound from
    // before the first change and on one from after it.
    Engine::AudioSource* next = Sound_Manager::PlaySound(Sound_Manager::Sound::Pickup);
    ASSERT_NE(next, nullptr);
    Settings::SetFloat(PlayerSettings::SOUND_VOLUME, 0.0f);
    EXPECT_EQ(shot->volume, 0.0f);
    EXPECT_EQ(next->volume, 0.0f);

    Settings::SetFloat(PlayerSettings::MASTER_VOLUME, 0.3f);
    EXPECT_FLOAT_EQ(Engine::AudioListener::Volume(), 0.3f);
    // Removing the key must reach the listener just like setting it does.
    Settings::DeleteKey(PlayerSettings::MASTER_VOLUME);  // back to the default
    EXPECT_EQ(Engine::AudioListener::Volume(), 1.0f);
}

TEST_F(LiveSettingsTest, CameraShakeIsScaledByItsStrengthAndStopsAtZeroMidShake) {
    ASSERT_TRUE(session.Load("MainMenu"));
    session.Frames(1);
    Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // Read once before the first shake, so every case is measured from the same point.
    const Vector3 rest = camera->GetTransform().Position();
    // Only the distance counts; the direction of the shake is left open.
    auto offset = [&] { return (camera->GetTransform().Position() - rest).Magnitude(); };
    // Strength times intensity: 0.5 of a shake of 2 moves the camera by 1.
    const struct {
        float strength;
        float expected;  // of a shake of intensity 2
    } cases[] = {{1.0f, 2.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        Settings::SetFloat(PlayerSettings::CAMERA_SHAKE, c.strength);
        Quillfen::Utils::UtilsClass::ShakeCamera(2.0f, 1.0f);
        session.Frames(2);
        EXPECT_NEAR(offset(), c.expected, 1e-4f) << c.strength;
    }
    Settings::SetFloat(PlayerSettings::CAMERA_SHAKE, 1.0f);
    Quillfen::Utils::UtilsClass::ShakeCamera(2.0f, 1.0f);
    session.Frames(2);
    ASSERT_NEAR(offset(), 2.0f, 1e-4f);
    Settings::SetFloat(PlayerSettings::CAMERA_SHAKE, 0.0f);  // switched off while shaking
    // A single frame must bring the camera back to rest, although the shake was started at full
    // strength.
    session.Frames(1);
    EXPECT_NEAR(offset(), 0.0f, 1e-4f);
}

TEST_F(LiveSettingsTest, HighContrastAimLinesAreSaturatedOpaqueAndWideFromTheNextStep) {
    ASSERT_TRUE(session.Load("GameScene"));
    session.Frames(1);
    // The tree is Shooter, Aim, then Left and Right with a Sprite each. It is built before
    // AimingShoot is added, so the component finds it complete.
    Engine::SceneObject* shooter = Engine::SceneObject::Create("Shooter");
    Engine::SceneObject* aim = Engine::SceneObject::Create("Aim", &shooter->GetTransform());
    for (const char* side : {"Left", "Right"}) {
        Engine::SceneObject* line = Engine::SceneObject::Create(side, &aim->GetTransform());
        Engine::SceneObject::Create("Sprite", &line->GetTransform())->AddComponent<Engine::SpriteRenderer>();
    }
    AimingShoot* aiming = shooter->AddComponent<AimingShoot>();
    const Vector3 target{100, 0, 0};
    aiming->StartAimingAtTarget(target, 30.0f, 0.0f, 1.0f, [] {});
    auto width = [&] { return aiming->GetAimLeftTransform()->LocalScale().y; };
    EXPECT_EQ(aiming->GetAimColor().a, 0.0f);  // fades in from nothing
    EXPECT_EQ(width(), 1.0f);

    Settings::SetInt(PlayerSettings::AIM_LINE_CONTRAST, 1);
    // Called directly instead of running frames: the new setting has to show after this one step.
    aiming->UpdateAimShootAtTarget(target);
    Engine::Color high = aiming->GetAimColor();
    EXPECT_EQ(high.r, 1.0f);
    EXPECT_EQ(high.g, 1.0f);  // the yellow at full strength
    EXPECT_EQ(high.b, 0.0f);
    // The alpha was 0 a step ago, so the minimum must override the fade-in and not wait for it.
    EXPECT_GE(high.a, AimLineLook::HIGH_CONTRAST_MIN_ALPHA);
    EXPECT_EQ(width(), AimLineLook::HIGH_CONTRAST_WIDTH);
    Engine::Transform* sprite = aiming->GetAimLeftTransform()->Find("Sprite");
    // The sprite is what gets drawn, so it must have received the same alpha that GetAimColor
    // reports.
    EXPECT_EQ(sprite->Owner().GetComponent<Engine::SpriteRenderer>()->color.a, high.a);

    Settings::SetInt(PlayerSettings::AIM_LINE_CONTRAST, 0);
    // The next step after switching back must undo all of it: the alpha falls below the minimum
    // again, the green below 1, and the width returns to 1.
    aiming->UpdateAimShootAtTarget(target);
    EXPECT_LT(aiming->GetAimColor().a, AimLineLook::HIGH_CONTRAST_MIN_ALPHA);
    EXPECT_LT(aiming->GetAimColor().g, 1.0f);
    EXPECT_EQ(width(), 1.0f);
}

}  // namespace
}  // namespace SettingsTest
