/*
 * Triggers the loader's pending step once, from the loading screen's first update.
 */
#include "game/flow/LoaderCallback.h"

#include "engine/core/Log.h"
#include "game/flow/Loader.h"

void LoaderCallback::OnUpdate() {
    if (!isFirstUpdate) return;
    // Cleared before either branch, so the step is not run again while this scene lives on during
    // the load.
    isFirstUpdate = false;
    if (!Loader::HasPendingLoad()) {
        // Nothing would ever leave this screen.
        Engine::Log::Warning("Loading: no load is pending, going to the main menu");
        Engine::SceneManager::LoadScene(Loader::SceneName(Loader::Scene::MainMenu));
        return;
    }
    Loader::LoaderCallback();
}
