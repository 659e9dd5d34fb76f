#pragma once
// Runs a callback every frame (whatever the time scale) until it returns true, the updater is
// destroyed or stopped by name. A callback without a result never ends the updater by itself.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Quillfen::Utils {

class FunctionUpdater {
public:
    static std::shared_ptr<FunctionUpdater> Create(std::function<bool()> updateFunc, const std::string& functionName = "",
                                                   bool active = true, bool stopAllWithSameName = false);

    // The form with a callback without result: wrapped into one that returns false.
    template <typename F, typename = std::enable_if_t<std::is_void_v<std::invoke_result_t<F>>>>
    static std::shared_ptr<FunctionUpdater> Create(F&& action) {
        return Create(std::function<bool()>([fn = std::function<void()>(std::forward<F>(action))] {
            fn();
            return false;
        }));
    }

    static void DestroyUpdater(const std::shared_ptr<FunctionUpdater>& funcUpdater);
    static void StopUpdaterWithName(const std::string& functionName);
    static void StopAllUpdatersWithName(const std::string& functionName);
    static const std::vector<std::shared_ptr<FunctionUpdater>>& UpdaterList();

    void Pause() { active = false; }
    void Resume() { active = true; }
    void DestroySelf();

    Engine::Ref<Engine::SceneObject> hookObject;
    std::string functionName;
    bool active;
    std::function<bool()> updateFunc;

    FunctionUpdater(Engine::SceneObject* hookObject, std::function<bool()> updateFunc, std::string functionName, bool active);

private:
    void Update();
};

}  // namespace Quillfen::Utils
