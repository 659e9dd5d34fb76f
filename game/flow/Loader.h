#pragma once
// Going to a scene through the loading screen: Load() remembers the target and shows "Loading";
// on that scene's first frame LoaderCallback starts the asynchronous load of the target, whose
// progress the loading bar shows.

#include <functional>
#include <memory>

#include "engine/core/SceneState.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"

class Loader {
public:
    enum class Scene { GameScene = 0, Loading = 1, MainMenu = 2 };

    // Hosts the asynchronous load routine on "Loading Game Object".
    class LoadingHost : public Engine::Component {
        ROLLFIRE_COMPONENT(LoadingHost)
    };

    static void Load(Scene scene);
    // Progress of the load in progress (or of the last one), 1 when none was ever started.
    static float GetLoadingProgress();
    // Runs and clears the pending step; nothing when none is pending.
    static void LoaderCallback();

    static const char* SceneName(Scene scene);

    // True while a load waits for the loading screen to come up.
    static bool HasPendingLoad() { return static_cast<bool>(*onLoaderCallback); }

    // State kept across scene changes, for one run.
    static Engine::SessionLocal<std::function<void()>> onLoaderCallback;
    static Engine::SessionLocal<std::shared_ptr<Engine::AsyncOperation>> loadingAsyncOperation;
};
