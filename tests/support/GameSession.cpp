/*
 * Boots the engine without a window and plays the game frame by frame for scene tests. The
 * constructor installs the systems and registers the component types before it reads the layers
 * and the build list; Load then brings in a scene. Frames go through the headless driver, while
 * clicks, keys and gamepad buttons share one two-frame press that sets the input itself. Both
 * paths advance the same frame counter.
 */
#include "tests/support/GameSession.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/setup/EngineSystems.h"
#include "app/drivers/HeadlessDriver.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"
#include "game/registry/GameRegistry.h"

namespace TestSupport {

GameSession::GameSession() {
    Engine::EngineOptions options;
    options.headless = true;
    Engine::InstallEngineSystems(runtime, options);
    Engine::RegisterEngineComponents();
    RegisterGameComponents();
    // EXPECT and not ASSERT: the fatal form holds a return statement, which a constructor does not
    // allow. A failure is recorded and the test goes on.
    EXPECT_TRUE(Engine::Layers::Load());
    EXPECT_TRUE(Engine::SceneManager::LoadBuildList());
}


bool GameSession::Load(const std::string& sceneName) {
    std::string error;
    bool ok = Engine::SceneManager::LoadSceneNow(sceneName, error);
    EXPECT_TRUE(ok) << error;
    return ok;
}

void GameSession::Step(float dt) { Engine::StepHeadlessFrame(runtime, frame++, dt, nullptr); }

void GameSession::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) Step(dt);
}

void GameSession::PressAndRelease(const std::function<void(bool down)>& set) {
    for (bool down : {true, false}) {
        // The new state is set between BeginFrame and Frame, so the systems run with it in that
        // same frame.
        Engine::Input::BeginFrame();
        set(down);
        runtime.Frame(1.0f / 60.0f);
        // These frames bypass Step, so they are counted here: one tap adds 2 to FrameIndex().
        ++frame;
    }
}

bool GameSession::Click(const std::string& objectName) {
    Engine::Vector2 point;
    auto* ui = runtime.FindSystem<Engine::UiSystem>();
    // Leaves before any input is set, so a failed click runs no frame.
    if (ui == nullptr || !ui->LocateClickTarget(objectName, point)) return false;
    Engine::Input::SetPointerPosition(point);
    PressAndRelease([](bool down) { Engine::Input::SetPointerButton(0, down); });
    return true;
}

void GameSession::Tap(Engine::KeyCode key) {
    PressAndRelease([key](bool down) { Engine::Input::SetKey(key, down); });
}

void GameSession::TapGamepad(const std::string& button) {
    PressAndRelease([&button](bool down) { Engine::Input::SetGamepadButton(button, down); });
}

}  // namespace TestSupport
