// Menus without a pointer: each scene's focus starts on its first button, Enter or the gamepad's south
// button presses it, Escape or the east button goes back where there is a way back.

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerDodgeRoll.h"
#include "game/player/PlayerMain.h"
#include "game/services/load_ids.h"
#include "tests/scene/ui/SettingsFixture.h"

namespace SettingsTest {
namespace {

// The tests use keys and gamepad buttons only, and read the focus from the UI system before they
// press.
class MenuNavigationTest : public SettingsFixture {};

TEST_F(MenuNavigationTest, EachMenuStartsOnItsFirstButtonAndItsKeysLeadOn) {
    // Each way on is tried once by keyboard and once by gamepad. The actions are stored as
    // functions because the two go through different calls.
    const struct {
        const char* scene;
        const char* firstFocus;
        std::function<void()> act;
        const char* sceneAfter;
    } cases[] = {
        {"MainMenu", "playBtn", [this] { Tap(Engine::KeyCode::Return); }, "GameScene"},
        {"MainMenu", "playBtn", [this] { session.TapGamepad("a"); }, "GameScene"},
        {"Samples", "GuestSpritesheet", [this] { Tap(Engine::KeyCode::Escape); }, "MainMenu"},
        {"Samples", "GuestSpritesheet", [this] { session.TapGamepad("b"); }, "MainMenu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " to " + c.sceneAfter);
        // Loads the scene afresh for each case, since the one before has left it.
        ASSERT_TRUE(session.Load(c.scene));
        session.Frames(2);
        ASSERT_NE(Focus().Focused(), nullptr);
        EXPECT_EQ(Focus().Focused()->Name(), c.firstFocus);
        c.act();
        // Play goes through the loading screen: until the level is there.
        for (int i = 0; i < 600 && Engine::SceneManager::ActiveSceneName() != c.sceneAfter; ++i) session.Frames(1);
        EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), c.sceneAfter);
    }
}

TEST_F(MenuNavigationTest, SpaceOnContinueResumesTheLevelWithoutAlsoRolling) {
    ASSERT_TRUE(session.Load("GameScene"));
    session.Frames(3);
    // The level opens paused, with the focus on the button that resumes it.
    ASSERT_EQ(Engine::Time::TimeScale(), 0.0f);
    ASSERT_EQ(Focus().Focused()->Name(), "continueBtn");
    Tap(Engine::KeyCode::Space);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    // Time runs again now, so a roll started by the same press of Space would show within these
    // frames.
    session.Frames(2);
    Player* player = Player::Instance();
    ASSERT_NE(player, nullptr);
    PlayerMain* main = player->Owner().GetComponent<PlayerMain>();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetPlayerDodgeRoll()->GetState(), PlayerDodgeRoll::State::Normal);
}

TEST_F(MenuNavigationTest, TheStartScenesRetryIsFocusedAndPressedByEnter) {
    ASSERT_TRUE(session.Load("Start"));
    auto* loader = Engine::SceneObject::Find("Start")->GetComponent<load_ids>();
    ASSERT_NE(loader, nullptr);
    // Set before the first frame, so the scene's first fetch already fails, and no server is
    // needed.
    loader->url = "config/NoSuchFile.json";
    Engine::LogCapture log;
    auto errorShown = [] { return Engine::SceneObject::Find("ErrorPanel") != nullptr; };
    for (int i = 0; i < 60 && !errorShown(); ++i) session.Frames(1);
    ASSERT_TRUE(errorShown());
    // One more frame, in which the focus can move to the button that has just appeared.
    session.Frames(1);
    ASSERT_NE(Focus().Focused(), nullptr);
    EXPECT_EQ(Focus().Focused()->Name(), "Retry");
    EXPECT_EQ(TextOf("ErrorPanel/Retry/Label"), "Retry");
    // Exactly one error before the key press, so that a second one proves that Enter started
    // another fetch.
    EXPECT_EQ(log.Count("[LoadIds] Error: "), 1);
    Tap(Engine::KeyCode::Return);  // fetches again, and fails again
    // The panel may still be there from the first failure, so the loop waits for the second log
    // entry instead.
    for (int i = 0; i < 60 && log.Count("[LoadIds] Error: ") < 2; ++i) session.Frames(1);
    EXPECT_EQ(log.Count("[LoadIds] Error: "), 2);
}

}  // namespace
}  // namespace SettingsTest
