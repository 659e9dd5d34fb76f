// Losing the focus or going to the background pauses the level behind its overlay and silences
// every sound; coming back keeps it paused (with sound again) until the player continues.

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/kit/Sound_Manager.h"
#include "tests/scene/controls/LevelFixture.h"

namespace {

TEST_F(LevelScene, FocusLossPausesBehindTheOverlayUntilThePlayerContinues) {
    auto* audio = session.GetRuntime().FindSystem<Engine::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    for (const char* leave : {"lost", "background"}) {
        SCOPED_TRACE(leave);
        const char* back = std::string(leave) == "lost" ? "gained" : "foreground";
        ASSERT_EQ(Engine::Time::TimeScale(), 1.0f);
        ASSERT_FALSE(OverlayShown());
        // Held keys and sticks do not outlive the focus: walking stops.
        Script(std::string(R"({"events": [{"frame": 0, "key": "D", "down": true}, {"frame": 10, "focus": ")") + leave +
               R"("}, {"frame": 20, "focus": ")" + back + R"("}]})");
        Run(10);
        Sound_Manager::PlaySound(Sound_Manager::Sound::Dash);
        Run(1);
        EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
        EXPECT_TRUE(OverlayShown());
        EXPECT_EQ(audio->VoicesInUse(), 0) << "silent while away";
        EXPECT_FALSE(Engine::Input::GetKey(Engine::KeyCode::D));
        Run(12);
        // Back again: still paused behind the overlay, sound plays again.
        EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
        EXPECT_TRUE(OverlayShown());
        Sound_Manager::PlaySound(Sound_Manager::Sound::Dash);
        Run(1);
        EXPECT_GT(audio->VoicesInUse(), 0);
        ASSERT_TRUE(session.Click("continueBtn"));
        EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
        EXPECT_FALSE(OverlayShown());
    }
}

// Paused behind another screen (the overlay hidden, as when a settings screen is up), losing the
// focus leaves that screen as it is.
TEST_F(LevelScene, FocusLossWhilePausedKeepsTheScreenShown) {
    Engine::Time::SetTimeScale(0.0f);
    Script(R"({"events": [{"frame": 0, "focus": "lost"}, {"frame": 2, "focus": "gained"}]})");
    Run(4);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
}

}  // namespace
