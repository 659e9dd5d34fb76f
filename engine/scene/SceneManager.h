#pragma once
// Scenes: the build list ("config/build.json": index 0 the start scene, 1 "MainMenu", ...), loading
// by name or build index, synchronously (the new scene replaces the loaded one at the end of the
// frame) or asynchronously (the file is read and its objects built over the following frames, then
// it replaces the loaded one). Objects kept across loads survive every replacement.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace Engine {

class AsyncOperation {
public:
    float Progress() const { return progress; }
    bool IsDone() const { return done; }

    // Written by the scene loader.
    void SetProgress(float value, bool isDone) {
        progress = value;
        done = isDone;
    }

private:
    float progress = 0.0f;
    bool done = false;
};

struct SceneLoadedArgs {
    std::string name;
    int buildIndex;
};

class SceneManager {
public:
    // Reads config/build.json; false (and logs why) when it is missing or bad.
    static bool LoadBuildList();
    static void SetBuildList(std::vector<std::string> scenes);
    static const std::vector<std::string>& BuildList();
    static int BuildIndexOf(const std::string& name);

    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    // Replaces the loaded scene now (between frames): the program's first scene, tests.
    // Returns false and sets `error` (one line naming file, object and field) on bad data.
    static bool LoadSceneNow(const std::string& name, std::string& error);
    // The same with a scene file outside the content root.
    static bool LoadSceneFileNow(const std::string& path, std::string& error);

    static const std::string& ActiveSceneName();
    static int ActiveSceneBuildIndex();

    // Raised after a new scene's objects were created (their creation hooks have run).
    static Event<SceneLoadedArgs>& SceneLoaded();

    // Run by the frame loop at the end of every frame: advances asynchronous loads and performs a
    // pending switch.
    static void ProcessPending();
    static bool HasPendingLoad();
    static void Reset();
};

}  // namespace Engine
