#pragma once
// A behaviour on a scene object. The engine calls its hooks:
//   OnCreate       when the component is created (also on an inactive object), in data order
//   OnEnable       when it becomes enabled with its object active in the hierarchy
//   OnDisable      when that ends (also just before destruction)
//   OnStart        once, before its first per-frame step, on the first frame it is enabled and active
//                  and not earlier than the frame after its creation
//   OnFixedUpdate  every fixed step, before the physics step
//   OnUpdate       every frame
//   OnLateUpdate   every frame, after all OnUpdate calls and routines
//   OnTriggerEnter when a trigger contact with another collider begins
//   OnDestroy      when it is destroyed (after the frame in which destruction was asked)
// Types declare their registry name with ROLLFIRE_COMPONENT and may override ExecutionOrder:
// lower orders run first in every pass.

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace Engine {

class SceneObject;
class Transform;
class Collider2D;

class Component : public Object {
public:
    Component() = default;

    virtual const char* TypeName() const = 0;
    virtual int ExecutionOrder() const { return 0; }

    SceneObject& Owner() const { return *owner; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started; }

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnFixedUpdate() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnTriggerEnter(Collider2D& /*other*/) {}
    virtual void OnDestroy() {}
    // The owner's layer changed (colliders follow it).
    virtual void OnLayerChanged() {}
    // Adds this component's state to a run report (position, health, ...); nothing by default.
    virtual void WriteReport(nlohmann::json& /*out*/) const {}

    // Routines run on the main thread, resumed after the frame's OnUpdate pass; they end when this
    // component is destroyed. The first step runs at once.
    RoutineId StartRoutine(RoutineStep step);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

private:
    friend class World;
    friend class SceneObject;

    // Calls OnEnable/OnDisable when the effective state (created, enabled, active, alive) changed.
    void RefreshEnabledState();

    SceneObject* owner = nullptr;
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool enabledState = false;
    bool registered = false;
    long createdFrame = 0;
    std::uint64_t sequence = 0;
};

}  // namespace Engine

// Declares the name under which a component type is registered and reported.
#define ROLLFIRE_COMPONENT(Type)                                       \
public:                                                                \
    static constexpr const char* TYPE_NAME = #Type;                    \
    const char* TypeName() const override { return TYPE_NAME; }        \
                                                                       \
private:
