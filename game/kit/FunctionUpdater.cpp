/*
 * Attaches a callback to a hook object that runs it every frame, and lists it in the scene's
 * registry so that it can be stopped by name. The callback's own result decides its end: true
 * leads to DestroySelf, which removes the entry and the hook.
 */
#include "game/kit/FunctionUpdater.h"

#include "game/kit/CallbackRegistry.h"

namespace Quillfen::Utils {
namespace {
CallbackRegistry<FunctionUpdater>& Registry() {
    static CallbackRegistry<FunctionUpdater> registry("FunctionUpdater_Global");
    return registry;
}
}  // namespace

FunctionUpdater::FunctionUpdater(Engine::SceneObject* hookObject_, std::function<bool()> updateFunc_, std::string functionName_,
                                 bool active_)
    : hookObject(hookObject_), functionName(std::move(functionName_)), active(active_), updateFunc(std::move(updateFunc_)) {}

std::shared_ptr<FunctionUpdater> FunctionUpdater::Create(std::function<bool()> updateFunc, const std::string& functionName,
                                                         bool active, bool stopAllWithSameName) {
    auto& registry = Registry();
    registry.Prepare();
    // Stops namesakes while the new updater is not yet listed, so it survives its own request.
    if (stopAllWithSameName) StopAllUpdatersWithName(functionName);
    Engine::SceneObject* hook = registry.MakeHook("FunctionUpdater Object " + functionName, {});
    auto made = std::make_shared<FunctionUpdater>(hook, std::move(updateFunc), functionName, active);
    // The hook's step shares ownership, so the updater needs no owner elsewhere to keep running.
    hook->GetComponent<UpdateHook>()->onUpdate = [made] { made->Update(); };
    registry.List().push_back(made);
    return made;
}

void FunctionUpdater::Update() {
    // A paused updater keeps its hook and its registry entry, so it can still be found and stopped
    // by name, and Resume takes effect at the next hook step.
    if (!active) return;
    if (updateFunc()) DestroySelf();
}

void FunctionUpdater::DestroySelf() {
    Registry().Remove(this);
    DestroyHook(hookObject);
}

void FunctionUpdater::DestroyUpdater(const std::shared_ptr<FunctionUpdater>& funcUpdater) {
    Registry().Prepare();
    if (funcUpdater) funcUpdater->DestroySelf();
}

void FunctionUpdater::StopUpdaterWithName(const std::string& functionName) { Registry().DestroyFirstWithName(functionName); }
void FunctionUpdater::StopAllUpdatersWithName(const std::string& functionName) { Registry().DestroyAllWithName(functionName); }

const std::vector<std::shared_ptr<FunctionUpdater>>& FunctionUpdater::UpdaterList() {
    Registry().Prepare();
    return Registry().List();
}

}  // namespace Quillfen::Utils
