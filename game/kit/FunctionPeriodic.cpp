/*
 * Builds repeating callbacks out of three linked parts: the periodic object, a hook object that
 * calls its Update every frame, and an entry in the scene's registry for lookup by name. The
 * shorter Create overloads all funnel into the longest one, which does the linking. Update counts
 * down, calls the action and then asks testDestroy; DestroySelf undoes both links, whether reached
 * from there, by name or from outside.
 */
#include "game/kit/FunctionPeriodic.h"

#include "engine/core/Time.h"
#include "game/kit/CallbackRegistry.h"

namespace Quillfen::Utils {
namespace {
CallbackRegistry<FunctionPeriodic>& Registry() {
    static CallbackRegistry<FunctionPeriodic> registry("FunctionPeriodic_Global");
    return registry;
}
}  // namespace

FunctionPeriodic::FunctionPeriodic(Engine::SceneObject* hookObject_, std::function<void()> action_,
                                   std::function<bool()> testDestroy_, float timer_, std::string functionName_,
                                   bool useUnscaledDeltaTime_)
    : hookObject(hookObject_),
      timer(timer_),
      baseTimer(timer_),
      useUnscaledDeltaTime(useUnscaledDeltaTime_),
      functionName(std::move(functionName_)),
      action(std::move(action_)),
      testDestroy(std::move(testDestroy_)) {}

std::shared_ptr<FunctionPeriodic> FunctionPeriodic::Create(std::function<void()> action, std::function<bool()> testDestroy,
                                                           float timer, const std::string& functionName,
                                                           bool useUnscaledDeltaTime, bool triggerImmediately,
                                                           bool stopAllWithSameName) {
    auto& registry = Registry();
    // Must come before the push below: without a live marker it empties the list, which would drop
    // a fresh entry.
    registry.Prepare();
    // Runs before the new periodic is listed, otherwise it would stop that one too.
    if (stopAllWithSameName) StopAllFunc(functionName);
    // The hook starts with an empty step because the periodic needs the hook pointer first; the
    // real step is set once both exist. That step holds a shared pointer, so the periodic lives on
    // even if the caller drops the result.
    Engine::SceneObject* hook = registry.MakeHook("FunctionPeriodic Object " + functionName, {});
    auto made = std::make_shared<FunctionPeriodic>(hook, std::move(action), std::move(testDestroy), timer, functionName,
                                                   useUnscaledDeltaTime);
    hook->GetComponent<UpdateHook>()->onUpdate = [made] { made->Update(); };
    registry.List().push_back(made);
    // This extra call comes after registration, so the action can already find its periodic by
    // name. It leaves the countdown untouched and does not ask testDestroy.
    if (triggerImmediately) made->action();
    return made;
}

std::shared_ptr<FunctionPeriodic> FunctionPeriodic::Create(std::function<void()> callback, std::function<bool()> testDestroy,
                                                           float timer, const std::string& functionName,
                                                           bool stopAllWithSameName) {
    return Create(std::move(callback), std::move(testDestroy), timer, functionName, false, false, stopAllWithSameName);
}

std::shared_ptr<FunctionPeriodic> FunctionPeriodic::Create(std::function<void()> action, std::function<bool()> testDestroy,
                                                           float timer) {
    return Create(std::move(action), std::move(testDestroy), timer, "", false, false, false);
}

std::shared_ptr<FunctionPeriodic> FunctionPeriodic::Create(std::function<void()> action, float timer,
                                                           const std::string& functionName) {
    return Create(std::move(action), {}, timer, functionName, false, false, false);
}

std::shared_ptr<FunctionPeriodic> FunctionPeriodic::Create(std::function<void()> action, float timer) {
    return Create(std::move(action), {}, timer, "", false, false, false);
}

std::shared_ptr<FunctionPeriodic> FunctionPeriodic::Create_Global(std::function<void()> action,
                                                                  std::function<bool()> testDestroy, float timer) {
    auto made = Create(std::move(action), std::move(testDestroy), timer);
    // Only the hook outlives a load. The registry list belongs to the scene, so in the next scene
    // this periodic still runs but is not found by name; keep the returned pointer to stop it.
    if (Engine::SceneObject* hook = made->hookObject.Get()) hook->KeepAcrossLoads();
    return made;
}

void FunctionPeriodic::Update() {
    timer -= useUnscaledDeltaTime ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime();
    if (timer > 0.0f) return;
    action();
    if (testDestroy && testDestroy()) {
        DestroySelf();
        return;
    }
    // Adding instead of resetting keeps the overshoot. With a period of 0.1, a frame of 0.35
    // leaves -0.25, calls once and sets -0.15, so the next frame calls again until the lag is used
    // up.
    timer += baseTimer;
}

void FunctionPeriodic::DestroySelf() {
    Registry().Remove(this);
    DestroyHook(hookObject);
}

void FunctionPeriodic::StopTimer(const std::string& _name) { Registry().DestroyFirstWithName(_name); }
void FunctionPeriodic::StopAllFunc(const std::string& _name) { Registry().DestroyAllWithName(_name); }
bool FunctionPeriodic::IsFuncActive(const std::string& name) { return Registry().HasName(name); }
void FunctionPeriodic::RemoveTimer(const FunctionPeriodic* funcTimer) { Registry().Remove(funcTimer); }

const std::vector<std::shared_ptr<FunctionPeriodic>>& FunctionPeriodic::FuncList() {
    Registry().Prepare();
    return Registry().List();
}

}  // namespace Quillfen::Utils
