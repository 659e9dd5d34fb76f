#include "bench/support/HeadlessGame.h"

#include "bench/support/Figures.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneManager.h"
#include "engine/setup/EngineSystems.h"
#include "game/registry/GameRegistry.h"

namespace Bench {

bool StartHeadlessGame(Engine::Runtime& runtime) {
    Engine::Resources::SetRoot(ContentDir());
    Engine::EngineOptions options;
    options.headless = true;
    Engine::InstallEngineSystems(runtime, options);
    Engine::RegisterEngineComponents();
    RegisterGameComponents();
    return Engine::Layers::Load() && Engine::SceneManager::LoadBuildList();
}

void Frame(Engine::Runtime& runtime) {
    Engine::Input::BeginFrame();
    runtime.Frame(FRAME);
}

}  // namespace Bench
