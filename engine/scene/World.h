#pragma once
// The live scene objects and the passes the frame loop runs over their components.
// One world is current at a time; scene objects and components reach it through World::Current().

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    SceneObject* CreateObject(const std::string& name, Transform* parent = nullptr);
    // Brings built (not yet live) objects into the world: registers their components, then runs the
    // creation hooks for every component in the order of `built` and enables the active ones.
    void Adopt(std::vector<std::unique_ptr<SceneObject>> built);

    // Destruction takes effect at the end of the frame (or after `delay` seconds of game time).
    void Destroy(SceneObject* object, float delay = 0.0f);
    void Destroy(Component* component, float delay = 0.0f);
    // Destroys every object not kept across loads, now (between frames only).
    void DestroyAllExceptKept();

    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects; }
    std::size_t ObjectCount() const { return objects.size(); }
    // Components in pass order (execution order, then creation); those created this frame join at
    // the next frame.
    const std::vector<Component*>& ComponentsInOrder() const { return components; }

    // The passes, in frame order.
    void BeginFrame();
    void FixedUpdatePass();
    void StartPass();
    void UpdatePass();
    void RoutinePass();
    void LateUpdatePass();
    void EndFrame();

    RoutineId StartRoutine(Component& host, RoutineStep step);
    void StopRoutine(RoutineId id);
    void StopRoutines(const Component& host);
    std::size_t RoutineCount() const;

private:
    friend class SceneObject;

    struct RoutineRecord {
        RoutineId id;
        Ref<Component> host;
        RoutineStep step;
        Wait wait;
        double resumeRealtime = 0.0;
        float resumeGameTime = 0.0f;
        long lastStepFrame = 0;
        bool dead = false;
    };
    struct DelayedDestroy {
        Ref<SceneObject> object;
        Ref<Component> component;
        float dueGameTime;
    };

    void Register(Component& component);
    void Create(Component& component);
    void MergeNewComponents();
    void ApplyWait(RoutineRecord& record);
    void TickDelayedDestroys();
    void ProcessDestroys();
    void RunDestroyHooks(SceneObject& object);

    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<Component*> components;
    std::vector<Component*> newComponents;
    std::vector<SceneObject*> destroyQueue;
    std::vector<Component*> componentDestroyQueue;
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<std::unique_ptr<RoutineRecord>> routines;
    std::vector<SceneObject*> scratchObjects;  // reused so that steady-state frames do not allocate
    std::uint64_t nextSequence = 1;
    RoutineId nextRoutineId = 1;
    World* previous;
};

}  // namespace Engine
