#include "game/flow/Loader.h"

#include "engine/scene/SceneObject.h"

Engine::SessionLocal<std::function<void()>> Loader::onLoaderCallback;
Engine::SessionLocal<std::shared_ptr<Engine::AsyncOperation>> Loader::loadingAsyncOperation;

const char* Loader::SceneName(Scene scene) {
    switch (scene) {
        case Scene::GameScene: return "GameScene";
        case Scene::Loading: return "Loading";
        case Scene::MainMenu: return "MainMenu";
    }
    return "GameScene";
}

void Loader::Load(Scene scene) {
    *onLoaderCallback = [scene] {
        Engine::SceneObject* loadingObject = Engine::SceneObject::Create("Loading Game Object");
        LoadingHost* host = loadingObject->AddComponent<LoadingHost>();
        // Wait one frame, start the asynchronous load, then wait a frame at a time until it is done.
        // The routine ends with its host when the target scene replaces "Loading".
        host->StartRoutine([scene, stage = 0]() mutable {
            if (stage == 0) {
                stage = 1;
                return Engine::Wait::NextFrame();
            }
            if (stage == 1) {
                stage = 2;
                *loadingAsyncOperation = Engine::SceneManager::LoadSceneAsync(SceneName(scene));
            }
            return (*loadingAsyncOperation)->IsDone() ? Engine::Wait::Done() : Engine::Wait::NextFrame();
        });
    };
    Engine::SceneManager::LoadScene(SceneName(Scene::Loading));
}

float Loader::GetLoadingProgress() {
    const std::shared_ptr<Engine::AsyncOperation>& operation = *loadingAsyncOperation;
    return operation ? operation->Progress() : 1.0f;
}

void Loader::LoaderCallback() {
    if (!*onLoaderCallback) return;
    // Moved out first: the step may start a new load that sets a new pending step.
    std::function<void()> step = std::move(*onLoaderCallback);
    *onLoaderCallback = nullptr;
    step();
}
