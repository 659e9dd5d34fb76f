#pragma once
// Runs a callback every `timer` seconds (game time, or real time when asked) until `testDestroy`,
// asked right after each call, returns true, or the periodic is destroyed or stopped by name.
// The overshoot of a period carries into the next, so the average period holds; at most one call
// per frame.

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Quillfen::Utils {

class FunctionPeriodic {
public:
    static std::shared_ptr<FunctionPeriodic> Create(std::function<void()> action, std::function<bool()> testDestroy, float timer,
                                                    const std::string& functionName, bool useUnscaledDeltaTime,
                                                    bool triggerImmediately, bool stopAllWithSameName);
    static std::shared_ptr<FunctionPeriodic> Create(std::function<void()> callback, std::function<bool()> testDestroy, float timer,
                                                    const std::string& functionName, bool stopAllWithSameName);
    static std::shared_ptr<FunctionPeriodic> Create(std::function<void()> action, std::function<bool()> testDestroy, float timer);
    static std::shared_ptr<FunctionPeriodic> Create(std::function<void()> action, float timer, const std::string& functionName);
    static std::shared_ptr<FunctionPeriodic> Create(std::function<void()> action, float timer);
    // As Create(action, testDestroy, timer), with a hook object that survives scene loads.
    static std::shared_ptr<FunctionPeriodic> Create_Global(std::function<void()> action, std::function<bool()> testDestroy,
                                                           float timer);

    static void StopTimer(const std::string& _name);
    static void StopAllFunc(const std::string& _name);
    static bool IsFuncActive(const std::string& name);
    static void RemoveTimer(const FunctionPeriodic* funcTimer);
    static const std::vector<std::shared_ptr<FunctionPeriodic>>& FuncList();

    void SkipTimerTo(float value) { timer = value; }
    void DestroySelf();

    Engine::Ref<Engine::SceneObject> hookObject;
    float timer;
    float baseTimer;
    bool useUnscaledDeltaTime;
    std::string functionName;
    std::function<void()> action;
    std::function<bool()> testDestroy;

    FunctionPeriodic(Engine::SceneObject* hookObject, std::function<void()> action, std::function<bool()> testDestroy, float timer,
                     std::string functionName, bool useUnscaledDeltaTime);

private:
    void Update();
};

}  // namespace Quillfen::Utils
