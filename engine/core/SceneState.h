#pragma once
// State that belongs to the loaded scene or to one run of the frame loop, with one owner that clears
// it: the scene manager clears scene state when it replaces or tears down a scene, and a new runtime
// starts with both kinds cleared. Nobody resets such state by hand.
//
//   static inline Engine::SceneLocal<std::vector<Flash>> flashes;   // empty again in the next scene
//   static inline Engine::SessionLocal<Options> options;            // fresh for every runtime
//
// A holder whose reset is more than "become T{}" registers a function instead:
//   Engine::SceneState::OnClear(Engine::StateScope::Scene, &MyRegistry::Clear);

#include <utility>

namespace Engine {

enum class StateScope {
    Scene,    // cleared when a scene is replaced or torn down
    Session,  // cleared when a runtime starts (and with it, every scene-scoped holder)
};

class SceneState {
public:
    using ResetFn = void (*)(void* holder);

    // Holders register themselves (usually at static initialisation) and leave when destroyed.
    static void Add(StateScope scope, ResetFn reset, void* holder);
    static void Remove(void* holder);
    // A plain function run on clearing.
    static void OnClear(StateScope scope, void (*fn)());

    // Every scene-scoped holder, in registration order.
    static void ClearScene();
    // Every session-scoped holder, then every scene-scoped one.
    static void ClearSession();
};

template <typename T, StateScope SCOPE>
class ScopedState {
public:
    template <typename... Args>
    explicit ScopedState(Args&&... args) : value(std::forward<Args>(args)...) {
        SceneState::Add(SCOPE, &ResetHolder, this);
    }
    ~ScopedState() { SceneState::Remove(this); }
    ScopedState(const ScopedState&) = delete;
    ScopedState& operator=(const ScopedState&) = delete;

    T& Get() { return value; }
    const T& Get() const { return value; }
    T& operator*() { return value; }
    const T& operator*() const { return value; }
    T* operator->() { return &value; }
    const T* operator->() const { return &value; }

private:
    static void ResetHolder(void* holder) { static_cast<ScopedState*>(holder)->value = T{}; }

    T value;
};

template <typename T>
using SceneLocal = ScopedState<T, StateScope::Scene>;
template <typename T>
using SessionLocal = ScopedState<T, StateScope::Session>;

}  // namespace Engine
