#pragma once
// Runs a callback once after a delay in seconds (game time, or real time when asked).
// Every timer is driven by a hook object of its own; the scene-bound registry finds timers by name.

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Quillfen::Utils {

class FunctionTimer {
public:
    // Stepped by its owner only, never registered: calls `callback` on every step once time is up.
    class FunctionTimerObject {
    public:
        FunctionTimerObject(std::function<void()> callback, float timer) : timer(timer), callback(std::move(callback)) {}
        void Update();  // steps by the frame's game time
        void Update(float deltaTime);

        float timer;
        std::function<void()> callback;
    };

    static std::shared_ptr<FunctionTimer> Create(std::function<void()> action, float timer, const std::string& functionName = "",
                                                 bool useUnscaledDeltaTime = false, bool stopAllWithSameName = false);
    static void StopAllTimersWithName(const std::string& functionName);
    static void StopFirstTimerWithName(const std::string& functionName);
    // Takes the timer out of the registry only; its hook keeps running.
    static void RemoveTimer(const FunctionTimer* funcTimer);
    static std::shared_ptr<FunctionTimerObject> CreateObject(std::function<void()> callback, float timer);

    // The live timers of the current scene, in creation order.
    static const std::vector<std::shared_ptr<FunctionTimer>>& TimerList();

    void DestroySelf();

    Engine::Ref<Engine::SceneObject> hookObject;
    float timer;
    std::string functionName;
    bool useUnscaledDeltaTime;
    std::function<void()> action;

    FunctionTimer(Engine::SceneObject* hookObject, std::function<void()> action, float timer, std::string functionName,
                  bool useUnscaledDeltaTime);

private:
    void Update();
};

}  // namespace Quillfen::Utils
