/*
 * Builds one-shot delayed callbacks: Create makes a hook object that steps the timer each frame
 * and lists the timer in the scene's registry, where the name functions find it. When the time is
 * up, Update runs the action and then DestroySelf removes both the entry and the hook.
 * FunctionTimerObject stands apart, with neither hook nor entry.
 */
#include "game/kit/FunctionTimer.h"

#include "engine/core/Time.h"
#include "game/kit/CallbackRegistry.h"

namespace Quillfen::Utils {
namespace {
CallbackRegistry<FunctionTimer>& Registry() {
    static CallbackRegistry<FunctionTimer> registry("FunctionTimer_Global");
    return registry;
}
}  // namespace

FunctionTimer::FunctionTimer(Engine::SceneObject* hookObject_, std::function<void()> action_, float timer_,
                             std::string functionName_, bool useUnscaledDeltaTime_)
    : hookObject(hookObject_),
      timer(timer_),
      functionName(std::move(functionName_)),
      useUnscaledDeltaTime(useUnscaledDeltaTime_),
      action(std::move(action_)) {}

std::shared_ptr<FunctionTimer> FunctionTimer::Create(std::function<void()> action, float timer, const std::string& functionName,
                                                     bool useUnscaledDeltaTime, bool stopAllWithSameName) {
    auto& registry = Registry();
    registry.Prepare();
    // Has to precede the push below, or the new timer would be stopped along with its namesakes.
    if (stopAllWithSameName) StopAllTimersWithName(functionName);
    Engine::SceneObject* hook = registry.MakeHook("FunctionTimer Object " + functionName, {});
    auto made = std::make_shared<FunctionTimer>(hook, std::move(action), timer, functionName, useUnscaledDeltaTime);
    // The captured shared pointer keeps the timer alive for as long as the hook holds this step,
    // even when the caller ignores the result.
    hook->GetComponent<UpdateHook>()->onUpdate = [made] { made->Update(); };
    registry.List().push_back(made);
    return made;
}

void FunctionTimer::Update() {
    timer -= useUnscaledDeltaTime ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime();
    if (timer <= 0.0f) {
        // The timer is still registered while its action runs, so TimerList and the name functions
        // can see it from inside the callback.
        action();
        DestroySelf();
    }
}

void FunctionTimer::DestroySelf() {
    Registry().Remove(this);
    DestroyHook(hookObject);
}

void FunctionTimer::StopAllTimersWithName(const std::string& functionName) { Registry().DestroyAllWithName(functionName); }
void FunctionTimer::StopFirstTimerWithName(const std::string& functionName) { Registry().DestroyFirstWithName(functionName); }
void FunctionTimer::RemoveTimer(const FunctionTimer* funcTimer) { Registry().Remove(funcTimer); }

const std::vector<std::shared_ptr<FunctionTimer>>& FunctionTimer::TimerList() {
    // Clears entries left from a destroyed marker before the list is handed out.
    Registry().Prepare();
    return Registry().List();
}

std::shared_ptr<FunctionTimer::FunctionTimerObject> FunctionTimer::CreateObject(std::function<void()> callback, float timer) {
    return std::make_shared<FunctionTimerObject>(std::move(callback), timer);
}

void FunctionTimer::FunctionTimerObject::Update() { Update(Engine::Time::DeltaTime()); }

void FunctionTimer::FunctionTimerObject::Update(float deltaTime) {
    timer -= deltaTime;
    // The timer is not reset here, so an owner that wants one call must stop stepping or set timer
    // again.
    if (timer <= 0.0f) callback();
}

}  // namespace Quillfen::Utils
