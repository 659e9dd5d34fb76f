// The scene flow end to end, headless, through the real input path: start scene, main menu, the
// loading screen frame by frame, the level paused behind the controls overlay, pause keys, restart.

#include <cstdio>
#include <fstream>
#include <vector>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/flow/Loader.h"
#include "game/flow/UI_Controls.h"
#include "tests/support/GameSession.h"

using Engine::SceneManager;
using Engine::SceneObject;
using Engine::Time;

namespace {

class SceneFlow : public ::testing::Test {
protected:
    static float BarFill() {
        SceneObject* fill = SceneObject::Find("/Canvas/LoadingBar/Fill");
        return fill != nullptr ? fill->GetComponent<Engine::Image>()->fillAmount : -1.0f;
    }
    static bool OverlayShown() { return SceneObject::Find("ControlsOverlay") != nullptr; }

    TestSupport::GameSession session;
};

TEST_F(SceneFlow, StartMenuLoadingLevelPauseResumeRestart) {
    ASSERT_TRUE(session.Load("Start"));
    session.Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu") << "the start scene hands over to build index 1";
    session.Frames(1);

    ASSERT_TRUE(session.Click("playBtn"));
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Loading");
    EXPECT_FLOAT_EQ(BarFill(), 0.0f) << "as authored, before the bar's first update";

    // First loading frame: the pending step creates "Loading Game Object"; nothing loads yet.
    session.Frames(1);
    EXPECT_NE(SceneObject::Find("Loading Game Object"), nullptr);
    EXPECT_FALSE(*Loader::loadingAsyncOperation);
    EXPECT_FLOAT_EQ(BarFill(), 0.0f) << "no load started yet: the bar stays empty";
    EXPECT_FALSE(Loader::HasPendingLoad());

    // Second loading frame: the routine starts the asynchronous load of the level.
    session.Frames(1);
    ASSERT_TRUE(*Loader::loadingAsyncOperation);
    EXPECT_FALSE((*Loader::loadingAsyncOperation)->IsDone());
    int more = 0;
    while (SceneManager::ActiveSceneName() == "Loading" && more < 30) {
        // The bar shows the progress as it stood when the frame's updates ran; the load advances
        // at the end of the frame.
        float progressBefore = Loader::GetLoadingProgress();
        session.Frames(1);
        ++more;
        if (SceneManager::ActiveSceneName() == "Loading") {
            EXPECT_FLOAT_EQ(BarFill(), progressBefore);
        }
    }
    ASSERT_EQ(SceneManager::ActiveSceneName(), "GameScene");
    EXPECT_GE(more, 2) << "the load is spread over frames";
    EXPECT_EQ(SceneObject::Find("Loading Game Object"), nullptr) << "unloaded with the loading screen";
    EXPECT_FLOAT_EQ(Loader::GetLoadingProgress(), 1.0f);

    // The level's first frame shows the controls overlay and pauses.
    session.Frames(1);
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    float pausedAt = Time::GameTime();
    session.Frames(10);
    EXPECT_EQ(Time::GameTime(), pausedAt);

    ASSERT_TRUE(session.Click("continueBtn"));
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    session.Frames(5);
    EXPECT_GT(Time::GameTime(), pausedAt);

    session.Tap(Engine::KeyCode::Escape);
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    session.Tap(Engine::KeyCode::Tab);  // already shown: stays shown and paused
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(Time::TimeScale(), 0.0f);

    // Restart while paused: the level reloads directly and is paused behind the overlay again.
    ASSERT_TRUE(session.Click("restartBtn"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "GameScene");
    session.Frames(1);
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    ASSERT_TRUE(session.Click("continueBtn"));
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    ASSERT_TRUE(session.Click("pauseBtn"));
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_TRUE(OverlayShown());
}

TEST_F(SceneFlow, LoaderCallbackRunsThePendingStepOnce) {
    int runs = 0;
    *Loader::onLoaderCallback = [&] { ++runs; };
    Loader::LoaderCallback();
    Loader::LoaderCallback();
    EXPECT_EQ(runs, 1);
}

TEST_F(SceneFlow, ALoadingScreenWithoutAPendingLoadGoesToTheMainMenu) {
    Engine::LogCapture log;
    ASSERT_TRUE(session.Load("Loading"));
    session.Frames(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
    EXPECT_EQ(log.Count("Loading: no load is pending, going to the main menu"), 1);
}

// Every pass through the loading screen, the first one and the ones after a finished load (whose
// final progress the loader keeps), fills the bar from empty and never takes it back.
TEST_F(SceneFlow, TheLoadingBarNeverMovesBackwards) {
    ASSERT_TRUE(session.Load("MainMenu"));
    session.Frames(1);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        Loader::Load(Loader::Scene::GameScene);
        session.Frames(1);  // the scene change happens at the end of the frame
        ASSERT_EQ(SceneManager::ActiveSceneName(), "Loading");
        std::vector<float> fills;
        for (int frame = 0; frame < 40 && SceneManager::ActiveSceneName() == "Loading"; ++frame) {
            fills.push_back(BarFill());
            session.Frames(1);
        }
        ASSERT_EQ(SceneManager::ActiveSceneName(), "GameScene");
        ASSERT_GE(fills.size(), 3u);
        EXPECT_FLOAT_EQ(fills.front(), 0.0f) << "empty until this screen's load begins";
        for (std::size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1]) << "frame " << i;
        EXPECT_GT(fills.back(), 0.0f);
    }
}

TEST_F(SceneFlow, TheWebsiteButtonOpensTheMakersPage) {
    ASSERT_TRUE(session.Load("MainMenu"));
    session.Frames(1);
    Engine::LogCapture log;
    ASSERT_TRUE(session.Click("websiteBtn"));
    EXPECT_EQ(log.Count("Browser: open https://"), 1) << "one click, one page";
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
}

TEST_F(SceneFlow, AMenuOrOverlayMissingItsButtonsLogsInsteadOfCrashing) {
    std::string path = ::testing::TempDir() + "rollfire-broken-flow.json";
    std::ofstream(path) << R"({"objects": [
        {"name": "Menu", "components": [{"type": "MainMenu"}], "children": [{"name": "playBtn"}]},
        {"name": "Overlay", "components": [{"type": "UI_Controls"}]}
    ]})";
    Engine::LogCapture log;
    std::string error;
    ASSERT_TRUE(SceneManager::LoadSceneFileNow(path, error)) << error;
    session.Frames(2);
    EXPECT_TRUE(log.Contains("'/Menu' has no child 'playBtn' with a Button_UI"));
    EXPECT_TRUE(log.Contains("'/Menu' has no child 'websiteBtn' with a Button_UI"));
    EXPECT_TRUE(log.Contains("'/Overlay' has no child 'continueBtn' with a Button_UI"));
    EXPECT_TRUE(log.Contains("UI_Controls: the level has no GameHandler_Setup to pause"));
    std::remove(path.c_str());
}

}  // namespace
