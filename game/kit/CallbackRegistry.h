#pragma once
// The scene-bound registry the timed-callback utilities share: a list in creation order, scene state
// that the next scene starts without. The marker object shows the registry in the scene; a list whose
// marker was destroyed starts afresh.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneState.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/kit/UpdateHook.h"

namespace Quillfen::Utils {

template <typename T>
class CallbackRegistry {
public:
    explicit CallbackRegistry(const char* markerName) : markerName(markerName) {}

    // Creates the marker and an empty list when the marker does not exist.
    void Prepare() {
        if (state->initObject) return;
        state->initObject = Engine::SceneObject::Create(markerName);
        state->list.clear();
    }

    std::vector<std::shared_ptr<T>>& List() { return state->list; }
    Engine::SceneObject* Marker() const { return state->initObject.Get(); }

    void Remove(const T* item) {
        Prepare();
        std::erase_if(state->list, [item](const std::shared_ptr<T>& entry) { return entry.get() == item; });
    }

    // Destroys every entry with this name: the destroy removes it from the list, so the same index is
    // looked at again.
    void DestroyAllWithName(const std::string& name) {
        Prepare();
        std::vector<std::shared_ptr<T>>& list = state->list;
        for (std::size_t i = 0; i < list.size();) {
            if (list[i]->functionName == name) {
                std::shared_ptr<T> keep = list[i];
                keep->DestroySelf();
            } else {
                ++i;
            }
        }
    }

    void DestroyFirstWithName(const std::string& name) {
        Prepare();
        std::vector<std::shared_ptr<T>>& list = state->list;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i]->functionName == name) {
                std::shared_ptr<T> keep = list[i];
                keep->DestroySelf();
                return;
            }
        }
    }

    bool HasName(const std::string& name) {
        Prepare();
        return std::any_of(state->list.begin(), state->list.end(), [&](const auto& entry) { return entry->functionName == name; });
    }

    // The hook object of a new entry, at the scene root, driving `step` every frame.
    static Engine::SceneObject* MakeHook(const std::string& objectName, std::function<void()> step) {
        Engine::SceneObject* hookObject = Engine::SceneObject::Create(objectName);
        hookObject->AddComponent<UpdateHook>()->onUpdate = std::move(step);
        return hookObject;
    }

private:
    struct State {
        Engine::Ref<Engine::SceneObject> initObject;
        std::vector<std::shared_ptr<T>> list;
    };

    const char* markerName;
    Engine::SceneLocal<State> state;
};

// Ends a callback object's per-frame calls: destroys its hook object if it still exists.
inline void DestroyHook(Engine::Ref<Engine::SceneObject>& hookObject) {
    if (Engine::SceneObject* hook = hookObject.Get()) Engine::World::Current()->Destroy(hook);
}

}  // namespace Quillfen::Utils
