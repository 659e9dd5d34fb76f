/*
 * Starts the game without a window and advances it in fixed steps of 1/60 s. StartHeadlessGame
 * comes first; Frame and Click then begin an input frame before each run of the runtime.
 */
#include "bench/support/HeadlessGame.h"

#include "bench/support/Figures.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneManager.h"
#include "engine/setup/EngineSystems.h"
#include "engine/ui/UiSystem.h"
#include "game/registry/GameRegistry.h"

namespace Bench {

bool StartHeadlessGame(Engine::Runtime& runtime) {
    Engine::Resources::SetRoot(ContentDir());
    Engine::EngineOptions options;
    options.headless = true;
    Engine::InstallEngineSystems(runtime, options);
    Engine::RegisterEngineComponents();
    RegisterGameComponents();
    // A failed layer load skips the build list.
    return Engine::Layers::Load() && Engine::SceneManager::LoadBuildList();
}

void Frame(Engine::Runtime& runtime) {
    Engine::Input::BeginFrame();
    runtime.Frame(FRAME);
}

bool Click(Engine::Runtime& runtime, const std::string& objectName) {
    Engine::Vector2 point;
    auto* ui = runtime.FindSystem<Engine::UiSystem>();
    if (ui == nullptr || !ui->LocateClickTarget(objectName, point)) return false;
    Engine::Input::SetPointerPosition(point);
    // The button changes after BeginFrame, so each change belongs to the frame run next, and the
    // second pass leaves the button up.
    for (bool down : {true, false}) {
        Engine::Input::BeginFrame();
        Engine::Input::SetPointerButton(0, down);
        runtime.Frame(FRAME);
    }
    return true;
}

}  // namespace Bench
