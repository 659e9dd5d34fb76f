#pragma once
// The frame loop. One frame:
//   input (filled by the driver) -> systems' OnInput -> fixed steps (each: OnFixedUpdate of every
//   component, then every system's FixedStep: physics and trigger callbacks) -> first-frame steps of
//   new components -> OnUpdate -> routines -> OnLateUpdate -> systems' AfterUpdate -> systems' Render
//   -> deferred destruction -> pending scene switch.
// Drivers (headless, windowed) own a Runtime and call Frame() with the frame's unscaled time.

#include <memory>
#include <vector>

#include "engine/scene/World.h"

namespace Engine {

// An engine service stepped by the frame loop (physics, rendering, audio, UI input routing).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnInput() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void AfterUpdate() {}
    virtual void Render() {}
};

class Runtime {
public:
    // Frames longer than this are shortened so that a stall cannot fling bodies through walls.
    // A little above a third of a second, so that deliberate coarse frames (0.375 s) still count whole.
    static constexpr float MAX_FRAME_TIME = 0.4f;

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();

    World& GetWorld() { return world; }
    // Systems run in the order they were added; the runtime owns them.
    template <typename T, typename... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& raw = *system;
        systems.push_back(std::move(system));
        return raw;
    }
    template <typename T>
    T* FindSystem() const {
        for (const auto& s : systems)
            if (auto* typed = dynamic_cast<T*>(s.get())) return typed;
        return nullptr;
    }

    // One whole frame. `realtime`: seconds since start-up, or negative to count unscaled frame time.
    void Frame(float unscaledDeltaTime, double realtime = -1.0);
    long FramesRun() const { return framesRun; }

private:
    // Declared before the world so that systems outlive the components that use them.
    std::vector<std::unique_ptr<EngineSystem>> systems;
    World world;
    float fixedAccumulator = 0.0f;
    long framesRun = 0;
    Runtime* previous;
};

}  // namespace Engine
