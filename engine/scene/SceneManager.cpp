/*
 * Keeps the build list, the active scene and one slot for a requested load. LoadScene and
 * LoadSceneAsync only fill the slot, replacing a request already in it; ProcessPending does the
 * work at the end of a frame, whole through LoadWhole or in steps through StepAsync. The
 * LoadSceneNow variants skip the slot. Every route ends in Activate, which swaps the world's
 * objects and raises the loaded event. All state is static and outlives a Runtime, so Reset must
 * clear it between runs.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneState.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

// Objects an asynchronous load builds per frame.
constexpr std::size_t ASYNC_OBJECTS_PER_FRAME = 400;

// The builder keeps a reference to the context, so it is declared after it and destroyed before
// it. Both are on the heap and live here because an asynchronous build spans several frames.
struct PendingLoad {
    std::string name;
    std::string source;  // file to read
    bool fromFile = false;
    std::shared_ptr<AsyncOperation> operation;  // null for a synchronous load
    // Asynchronous progress.
    bool parsed = false;
    Json data;
    std::size_t nextEntry = 0;
    std::unique_ptr<LoadContext> context;
    std::unique_ptr<SceneBuilder> builder;
};

struct State {
    std::vector<std::string> buildList;
    std::string activeName;
    int activeIndex = -1;
    std::unique_ptr<PendingLoad> pending;
    Event<SceneLoadedArgs> loaded;
};

// Created on first use, so it does not depend on the order in which static objects are
// initialised.
State& S() {
    static State state;
    return state;
}

std::string SceneFile(const std::string& name) { return "scenes/" + name + ".json"; }

// Checks only that "objects" exists. Whether it is a list is tested where it is built, by BuildAll
// or StepAsync.
bool ReadScene(const PendingLoad& load, Json& data, std::string& error) {
    bool ok = load.fromFile ? JsonFile::Read(load.source, "scene file", data, error)
                            : JsonFile::ReadContent(load.source, "scene file", data, error);
    if (!ok) return false;
    if (!data.is_object() || !data.contains("objects")) {
        error = load.source + ": a scene is {\"objects\": [...]}";
        return false;
    }
    return true;
}

// Swaps the built scene in. It needs a current world, and the builder must have finished all
// entries.
void Activate(PendingLoad& load, LoadContext& context, SceneBuilder& builder) {
    World& world = *World::Current();
    // Can fail on bad data, so it comes before anything is destroyed: a failure here leaves the
    // old scene running.
    context.ResolveReferences(builder.Roots());
    world.DestroyAllExceptKept();
    // What belonged to the old scene goes with it, before the new scene's creation hooks run.
    SceneState::ClearScene();
    State& s = S();
    // Set before Adopt, so that creation hooks asking for the active scene already get the new
    // one. The index is -1 for a scene that is not in the build list.
    s.activeName = load.name;
    s.activeIndex = SceneManager::BuildIndexOf(load.name);
    world.Adopt(builder.TakeObjects());
    if (load.operation) {
        load.operation->SetProgress(1.0f, true);
    }
    Log::Info("Scene loaded: " + s.activeName);
    s.loaded.Raise(nullptr, SceneLoadedArgs{s.activeName, s.activeIndex});
}

// Reads, builds and switches in one call. Errors in reading, building or resolving references
// return false with the old scene still in place.
bool LoadWhole(PendingLoad& load, std::string& error) {
    Json data;
    if (!ReadScene(load, data, error)) return false;
    // Declared outside the try block, so that the handler below can still ask it where reading
    // stopped.
    LoadContext context(load.source);
    SceneBuilder builder(context);
    try {
        builder.BuildAll(data["objects"]);
        Activate(load, context, builder);
    } catch (const LoadError& e) {
        error = e.what();
        return false;
    } catch (const Json::exception& e) {
        // A field reader that took a value of the wrong kind: still one line saying where.
        error = context.Where() + ": " + JsonFile::Describe(e);
        return false;
    }
    return true;
}

std::unique_ptr<PendingLoad> MakeLoad(const std::string& name) {
    auto load = std::make_unique<PendingLoad>();
    load->name = name;
    load->source = SceneFile(name);
    return load;
}

// One frame of an asynchronous load; true when it has finished (either way).
bool StepAsync(PendingLoad& load) {
    // Each call does one stage: read the file, build a batch, show 90 %, switch. With 1,000
    // single-object entries, the first call reads and sets 0.1, the next two build 400 each and
    // set 0.42 and 0.74, the fourth builds the last 200 and sets 0.9, and the fifth switches. An
    // empty list takes three calls.
    try {
        if (!load.parsed) {
            std::string error;
            if (!ReadScene(load, load.data, error)) throw LoadError(error);
            load.parsed = true;
            load.context = std::make_unique<LoadContext>(load.source);
            load.builder = std::make_unique<SceneBuilder>(*load.context);
            load.operation->SetProgress(0.1f, false);
            return false;
        }
        const Json& entries = load.data["objects"];
        if (!entries.is_array()) load.context->Fail("\"objects\" must be a list of objects");
        // The limit counts objects, children and template contents included, but is tested only
        // between root entries. One entry with 1,000 descendants is therefore built in a single
        // frame.
        std::size_t built = load.builder->ObjectCount();
        while (load.nextEntry < entries.size() && load.builder->ObjectCount() - built < ASYNC_OBJECTS_PER_FRAME)
            load.builder->Build(entries[load.nextEntry++], nullptr);
        if (load.nextEntry < entries.size()) {
            load.operation->SetProgress(0.1f + 0.8f * static_cast<float>(load.nextEntry) / static_cast<float>(entries.size()), false);
            return false;
        }
        // The progress value also serves as the stage marker: once it is 0.9 this test fails and
        // the next call goes on to the switch.
        if (load.operation->Progress() < 0.9f) {
            // Built: shown as 90 % for one frame, then the switch.
            load.operation->SetProgress(0.9f, false);
            return false;
        }
        Activate(load, *load.context, *load.builder);
    } catch (const LoadError& e) {
        Log::Error(std::string("Scene load failed: ") + e.what());
    } catch (const Json::exception& e) {
        Log::Error("Scene load failed: " + (load.context ? load.context->Where() : load.source) + ": " + JsonFile::Describe(e));
    }
    return true;
}

}  // namespace

bool SceneManager::LoadBuildList() {
    Json data;
    std::string error;
    if (!JsonFile::ReadContent("config/build.json", "build list", data, error)) {
        Log::Error(error + " (content root " + Resources::Root() + ")");
        return false;
    }
    if (!data.is_object() || !data.contains("scenes") || !data["scenes"].is_array()) {
        Log::Error("config/build.json: expected {\"scenes\": [\"<name>\", ...]}");
        return false;
    }
    // Collected apart and stored only when every name is a text, so a bad file leaves the previous
    // list in use.
    std::vector<std::string> scenes;
    for (const Json& name : data["scenes"]) {
        if (!name.is_string()) {
            Log::Error("config/build.json: scene names must be texts");
            return false;
        }
        scenes.push_back(name.get<std::string>());
    }
    SetBuildList(std::move(scenes));
    return true;
}

void SceneManager::SetBuildList(std::vector<std::string> scenes) { S().buildList = std::move(scenes); }
const std::vector<std::string>& SceneManager::BuildList() { return S().buildList; }

// Gives the first position if a name is listed twice, and -1 if it is not listed.
int SceneManager::BuildIndexOf(const std::string& name) {
    const auto& list = S().buildList;
    auto it = std::find(list.begin(), list.end(), name);
    return it != list.end() ? static_cast<int>(it - list.begin()) : -1;
}

// Nothing is read here, so a missing or bad file shows up only as a log line when the frame ends.
void SceneManager::LoadScene(const std::string& name) { S().pending = MakeLoad(name); }

// An index outside the list is logged and changes nothing; a request made earlier stays pending.
void SceneManager::LoadScene(int buildIndex) {
    const auto& list = S().buildList;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        Log::Error("Scene build index " + std::to_string(buildIndex) + " is not in the build list");
        return;
    }
    LoadScene(list[static_cast<std::size_t>(buildIndex)]);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto load = MakeLoad(name);
    load->operation = std::make_shared<AsyncOperation>();
    // Copied before the load moves into the slot, since load is empty afterwards. Caller and
    // loader share the operation, and it reports done only once the scene has been switched.
    auto operation = load->operation;
    S().pending = std::move(load);
    return operation;
}

// Does not touch the slot: a request already pending still runs at the end of the next frame and
// replaces this scene.
bool SceneManager::LoadSceneNow(const std::string& name, std::string& error) {
    auto load = MakeLoad(name);
    return LoadWhole(*load, error);
}

bool SceneManager::LoadSceneFileNow(const std::string& path, std::string& error) {
    PendingLoad load;
    load.fromFile = true;
    load.source = path;
    std::size_t slash = path.find_last_of('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // The scene's name is the file name without its extension: "maps/Arena.json" gives "Arena". A
    // file called just ".json" keeps its name, so the name does not become empty.
    load.name = base.size() > 5 && base.ends_with(".json") ? base.substr(0, base.size() - 5) : base;
    return LoadWhole(load, error);
}

const std::string& SceneManager::ActiveSceneName() { return S().activeName; }
int SceneManager::ActiveSceneBuildIndex() { return S().activeIndex; }
Event<SceneLoadedArgs>& SceneManager::SceneLoaded() { return S().loaded; }
bool SceneManager::HasPendingLoad() { return S().pending != nullptr; }

void SceneManager::ProcessPending() {
    State& s = S();
    if (!s.pending) return;
    if (s.pending->operation) {
        // A load started during this step (by a scene's hooks) replaces the finished one.
        PendingLoad* current = s.pending.get();
        if (StepAsync(*current) && s.pending.get() == current) s.pending.reset();
        return;
    }
    // Taken out of the slot first, so a LoadScene call from the new scene's hooks is kept for the
    // next frame, and a failed load is not tried again.
    std::unique_ptr<PendingLoad> load = std::move(s.pending);
    std::string error;
    if (!LoadWhole(*load, error)) Log::Error("Scene load failed: " + error);
}

// Empties the build list too, so the list must be set after the Runtime is constructed. Dropping a
// pending load also destroys the objects it has built so far.
void SceneManager::Reset() {
    State& s = S();
    s.buildList.clear();
    s.activeName.clear();
    s.activeIndex = -1;
    s.pending.reset();
    s.loaded.Clear();
}

}  // namespace Engine
