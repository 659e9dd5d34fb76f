/*
 * Keeps lists of callbacks and time factors for the current scene, one slot per update type, and
 * walks them whenever Update is called. Registering goes through Init, which creates a scene
 * object whose component calls Update; without a world, Update has to be called directly. Update
 * iterates over copies, so callbacks may register or deregister while a frame runs, and one update
 * may be triggered from inside another.
 */
#include "game/animation/objects/V_Main.h"

#include <algorithm>

#include "engine/core/SceneState.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "game/animation/objects/V_Object.h"
#include "game/animation/V_Skeleton_Anim.h"
#include "game/animation/objects/V_TimeScaleManager.h"

namespace V_ObjectSystem {
namespace {
// Scene state: the hook lives in the scene, and so do the registrations it drives.
struct State {
    std::array<float, V_Main::UPDATE_TYPE_COUNT> updateTimeModDic{1.0f, 1.0f, 1.0f, 1.0f};
    std::array<std::vector<DelUpdate>, V_Main::UPDATE_TYPE_COUNT> onUpdateListTypeDic;
    std::array<std::vector<DelUpdate>, V_Main::UPDATE_TYPE_COUNT> onLateUpdateListTypeDic;
    Engine::Ref<Engine::SceneObject> updateHook;
    bool initialised = false;
    bool hookless = false;  // initialised while no world existed (tests, tools)
    // Reused every frame so that a steady frame allocates nothing.
    std::vector<DelUpdate> callbackScratch;
    std::vector<std::shared_ptr<V_Object>> objectScratch;
    // Update calls now on the stack: 1 in an ordinary frame, 2 when a callback triggers a fake
    // update. Above 1 the scratch vectors belong to the outer frame, which may still be iterating
    // them.
    int depth = 0;
};

State& S() {
    static Engine::SceneLocal<State> state;
    return *state;
}

int Index(V_Main::UpdateType type) { return static_cast<int>(type); }

// Erases one match, so a callback registered twice needs two deregistrations; an unknown one is
// ignored.
void Remove(std::vector<DelUpdate>& list, const DelUpdate& callback) {
    auto it = std::find(list.begin(), list.end(), callback);
    if (it != list.end()) list.erase(it);
}

// Each type's list is copied just before it runs. A callback removed meanwhile still gets its call
// from the copy, and one added to the list now running waits for the next pass.
void RunCallbacks(std::array<std::vector<DelUpdate>, V_Main::UPDATE_TYPE_COUNT>& lists, float deltaTime) {
    State& s = S();
    for (V_Main::UpdateType type : V_Main::updateTypeArr) {
        // A nested frame (a fake update from inside a callback) uses its own copy.
        std::vector<DelUpdate> local;
        std::vector<DelUpdate>& copy = s.depth > 1 ? local : s.callbackScratch;
        copy.assign(lists[Index(type)].begin(), lists[Index(type)].end());
        // A factor of 0.5 turns a frame of 0.02 into 0.01.
        float scaled = s.updateTimeModDic[Index(type)] * deltaTime;
        for (const DelUpdate& callback : copy) callback(scaled);
    }
}
}  // namespace

void V_Main::Init() {
    State& s = S();
    if (s.updateHook) return;
    Engine::World* world = Engine::World::Current();
    // Without a world the setup happens once. When a world exists later, the next Init runs in
    // full: factors return to 1, lists are emptied and the hook is made.
    if (world == nullptr && s.hookless) return;
    V_TimeScaleManager::Init();
    for (UpdateType type : updateTypeArr) {
        s.updateTimeModDic[Index(type)] = 1.0f;
        s.onUpdateListTypeDic[Index(type)].clear();
        s.onLateUpdateListTypeDic[Index(type)].clear();
    }
    s.initialised = true;
    s.hookless = world == nullptr;
    if (world == nullptr) return;
    Engine::SceneObject* hookObject = world->CreateObject("V_Main_UpdateHook");
    hookObject->AddComponent<UpdateHook>()->onUpdate = [] { V_Main::Update(); };
    s.updateHook = hookObject;
}

void V_Main::RegisterOnUpdate(const DelUpdate& onUpdate, UpdateType updateType) {
    // Has to precede the push, since Init may clear the lists.
    Init();
    S().onUpdateListTypeDic[Index(updateType)].push_back(onUpdate);
}

void V_Main::DeregisterOnUpdate(const DelUpdate& onUpdate, UpdateType updateType) {
    Remove(S().onUpdateListTypeDic[Index(updateType)], onUpdate);
}

void V_Main::RegisterOnLateUpdate(const DelUpdate& onLateUpdate, UpdateType updateType) {
    Init();
    S().onLateUpdateListTypeDic[Index(updateType)].push_back(onLateUpdate);
}

void V_Main::DeregisterOnLateUpdate(const DelUpdate& onLateUpdate, UpdateType updateType) {
    Remove(S().onLateUpdateListTypeDic[Index(updateType)], onLateUpdate);
}

void V_Main::SetUpdateTimeMod(UpdateType updateType, float mod) { S().updateTimeModDic[Index(updateType)] = mod; }

float V_Main::GetUpdateTimeMod(UpdateType updateType) { return S().updateTimeModDic[Index(updateType)]; }

void V_Main::Update() { Update(Engine::Time::DeltaTime()); }

void V_Main::Update(float deltaTime) {
    State& s = S();
    if (!s.initialised) Init();
    // One frame: a track several skeletons show advances once in it.
    V_AnimationSystem::V_Skeleton_Anim::FrameStep step;
    ++s.depth;
    RunCallbacks(s.onUpdateListTypeDic, deltaTime);
    std::vector<std::shared_ptr<V_Object>> local;
    std::vector<std::shared_ptr<V_Object>>& objects = s.depth > 1 ? local : s.objectScratch;
    // The copied pointers keep each object alive through the loop, even if another object's update
    // drops it from the instance list.
    objects.assign(V_Object::instanceList->begin(), V_Object::instanceList->end());
    for (const std::shared_ptr<V_Object>& object : objects)
        object->Update(s.updateTimeModDic[Index(object->GetUpdateType())] * deltaTime);
    if (&objects == &s.objectScratch) objects.clear();  // keeps the capacity, drops the references
    RunCallbacks(s.onLateUpdateListTypeDic, deltaTime);
    --s.depth;
}

Engine::SceneObject* V_Main::GetHookObject() { return S().updateHook.Get(); }

}  // namespace V_ObjectSystem
