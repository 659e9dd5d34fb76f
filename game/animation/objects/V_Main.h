#pragma once
// The one per-frame driver of the object system. A hidden scene object calls Update every frame;
// it runs the registered update callbacks, then every V_Object, then the late-update callbacks, each
// group of an update type scaled by that type's time factor.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace V_ObjectSystem {

// An update callback (scaled delta time) with an identity: callbacks made for the same method of
// the same object are equal, so a freshly made one deregisters the registered one.
class DelUpdate {
public:
    DelUpdate() = default;
    // A callback of its own identity (equal only to its copies).
    explicit DelUpdate(std::function<void(float)> function)
        : function(std::make_shared<std::function<void(float)>>(std::move(function))) {}

    template <auto Method, typename T>
    static DelUpdate Of(T* target) {
        DelUpdate d;
        d.target = target;
        d.trampoline = [](void* t, float deltaTime) { (static_cast<T*>(t)->*Method)(deltaTime); };
        return d;
    }

    void operator()(float deltaTime) const {
        if (function) (*function)(deltaTime);
        else if (trampoline) trampoline(target, deltaTime);
    }
    bool operator==(const DelUpdate& other) const {
        return function || other.function ? function == other.function
                                          : target == other.target && trampoline == other.trampoline;
    }

private:
    void* target = nullptr;
    void (*trampoline)(void*, float) = nullptr;
    std::shared_ptr<std::function<void(float)>> function;
};

class V_Main {
public:
    enum class UpdateType { Main = 0, Unit = 1, Camera = 2, Unpaused = 3 };
    static constexpr int UPDATE_TYPE_COUNT = 4;
    using DelRegisterOnUpdate = std::function<void(const DelUpdate&, UpdateType)>;
    using DelRegisterOnLateUpdate = std::function<void(const DelUpdate&, UpdateType)>;

    // The hidden per-frame hook.
    class UpdateHook : public Engine::Component {
        ROLLFIRE_COMPONENT(V_Main_UpdateHook)
    public:
        std::function<void()> onUpdate;
        void OnUpdate() override {
            if (onUpdate) onUpdate();
        }
    };

    // Creates the hook (and empty registrations) unless it exists. Hook and registrations belong to
    // the scene: the next scene starts with neither.
    static void Init();
    static void RegisterOnUpdate(const DelUpdate& onUpdate, UpdateType updateType);
    static void DeregisterOnUpdate(const DelUpdate& onUpdate, UpdateType updateType);
    static void RegisterOnLateUpdate(const DelUpdate& onLateUpdate, UpdateType updateType);
    static void DeregisterOnLateUpdate(const DelUpdate& onLateUpdate, UpdateType updateType);
    static void SetUpdateTimeMod(UpdateType updateType, float mod);
    static float GetUpdateTimeMod(UpdateType updateType);

    // One frame with the engine's scaled frame time, or with the given one.
    static void Update();
    static void Update(float deltaTime);
    static void TriggerFakeUpdate(float deltaTime) { Update(deltaTime); }

    static Engine::SceneObject* GetHookObject();
    static constexpr std::array<UpdateType, UPDATE_TYPE_COUNT> updateTypeArr = {UpdateType::Main, UpdateType::Unit,
                                                                                UpdateType::Camera, UpdateType::Unpaused};
};

}  // namespace V_ObjectSystem
