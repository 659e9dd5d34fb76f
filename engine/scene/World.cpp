/*
 * Owns the scene objects and drives their components through the frame. New components wait in
 * `newComponents` until BeginFrame merges them into the ordered list that the passes walk.
 * Destruction has two stages: Destroy marks its targets, which stops their updates at once, and
 * ProcessDestroys later runs the hooks and frees the memory. Routines are stepped in their own
 * pass and, like components, are marked dead first and erased once the walk is over.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/core/SceneState.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {
World* current = nullptr;

bool Runnable(const Component* c) {
    return c->Enabled() && c->Owner().ActiveInHierarchy() && !c->IsDestroyRequested();
}
}  // namespace

// Worlds nest: the one that was current is remembered, and the destructor makes it current again.
World::World() : previous(current) { current = this; }

World::~World() {
    // Tear-down without hooks: the program or test that owned this world is done with it.
    routines.clear();
    // These lists point to components without owning them, so they are emptied before the objects
    // go.
    components.clear();
    newComponents.clear();
    objects.clear();
    SceneState::ClearScene();
    if (current == this) current = previous;
}

World* World::Current() { return current; }

SceneObject* World::CreateObject(const std::string& name, Transform* parent) {
    auto object = std::make_unique<SceneObject>(name);
    SceneObject* raw = object.get();
    raw->world = this;
    raw->live = true;
    objects.push_back(std::move(object));
    if (parent != nullptr) raw->GetTransform().SetParent(parent, false);
    return raw;
}

void World::Adopt(std::vector<std::unique_ptr<SceneObject>> built) {
    std::size_t first = objects.size();
    for (auto& object : built) {
        object->world = this;
        object->live = true;
        objects.push_back(std::move(object));
    }
    // Active flags first (parents precede children in build order), then registration, then hooks.
    for (std::size_t i = first; i < objects.size(); ++i) {
        SceneObject& o = *objects[i];
        const Transform* parent = o.GetTransform().Parent();
        o.activeInHierarchy = o.activeSelf && (parent == nullptr || parent->Owner().activeInHierarchy);
        for (auto& c : o.components) Register(*c);
    }
    // Creation hooks may add objects of their own; `last` keeps the loop to the adopted ones, and
    // indexing survives the growth of the vector.
    std::size_t last = objects.size();
    for (std::size_t i = first; i < last; ++i) {
        SceneObject* o = objects[i].get();
        for (std::size_t k = 0; k < o->components.size(); ++k)
            if (!o->components[k]->created) Create(*o->components[k]);
    }
}

void World::Register(Component& component) {
    component.registered = true;
    component.sequence = nextSequence++;
    component.createdFrame = Time::FrameCount();
    newComponents.push_back(&component);
}

// OnCreate runs before the enabled state is refreshed, so a component is set up before it is
// enabled.
void World::Create(Component& component) {
    component.created = true;
    component.OnCreate();
    component.RefreshEnabledState();
}

void World::MergeNewComponents() {
    if (newComponents.empty()) return;
    for (Component* c : newComponents) {
        if (c->IsDestroyRequested()) continue;
        int order = c->ExecutionOrder();
        if (components.empty() || components.back()->ExecutionOrder() <= order) {
            components.push_back(c);
        } else {
            // upper_bound lands behind equal orders, which keeps creation order among them: a new
            // component of order 0 joining 0, 0, 10 goes in at index 2, just before the 10.
            auto at = std::upper_bound(components.begin(), components.end(), order,
                                       [](int o, const Component* other) { return o < other->ExecutionOrder(); });
            components.insert(at, c);
        }
    }
    newComponents.clear();
}

// Merging before the passes keeps insertions from shifting the indices of a pass that is under
// way.
void World::BeginFrame() { MergeNewComponents(); }

void World::FixedUpdatePass() {
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        if (c->started && Runnable(c)) c->OnFixedUpdate();
    }
}

// A component created in frame 7 starts in frame 8 at the earliest, and one that is disabled or
// inactive then starts in the first later pass that finds it runnable. The other passes skip it
// until `started` is set, so OnStart precedes its updates.
void World::StartPass() {
    long frame = Time::FrameCount();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        if (!c->started && c->createdFrame < frame && Runnable(c)) {
            c->started = true;
            c->OnStart();
        }
    }
}

void World::UpdatePass() {
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        if (c->started && Runnable(c)) c->OnUpdate();
    }
}

void World::LateUpdatePass() {
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        if (c->started && Runnable(c)) c->OnLateUpdate();
    }
}

// The first step runs right here, before the id is returned, so a routine may already be finished
// when the caller gets its id. The record lives on the heap, which keeps `r` valid when that step
// starts further routines and `routines` grows.
RoutineId World::StartRoutine(Component& host, RoutineStep step) {
    auto record = std::make_unique<RoutineRecord>();
    record->id = nextRoutineId++;
    record->host = &host;
    record->step = std::move(step);
    record->lastStepFrame = Time::FrameCount();
    RoutineRecord& r = *record;
    routines.push_back(std::move(record));
    r.wait = r.step();
    ApplyWait(r);
    return r.id;
}

// Turns a relative wait into an absolute due time: 1.5 game seconds requested at game time 12
// resume at 13.5. NextFrame and Until need no time, as RoutinePass decides them when it polls.
void World::ApplyWait(RoutineRecord& record) {
    switch (record.wait.kind) {
        case Wait::Kind::Done: record.dead = true; break;
        case Wait::Kind::RealSeconds: record.resumeRealtime = Time::Mutable().realtime + record.wait.seconds; break;
        case Wait::Kind::GameSeconds: record.resumeGameTime = Time::GameTime() + record.wait.seconds; break;
        case Wait::Kind::NextFrame:
        case Wait::Kind::Until: break;
    }
}

// Only marks the record, because a step may call this while RoutinePass is walking the list.
void World::StopRoutine(RoutineId id) {
    for (auto& r : routines)
        if (r->id == id) r->dead = true;
}

void World::StopRoutines(const Component& host) {
    for (auto& r : routines)
        if (r->host.Get() == &host) r->dead = true;
}

std::size_t World::RoutineCount() const {
    std::size_t count = 0;
    for (const auto& r : routines)
        if (!r->dead && r->host) ++count;
    return count;
}

void World::RoutinePass() {
    long frame = Time::FrameCount();
    // Fixed up front: routines started by a step are appended and have already had their first
    // step, so this pass leaves them out.
    std::size_t count = routines.size();
    bool anyDead = false;
    for (std::size_t i = 0; i < count; ++i) {
        RoutineRecord& r = *routines[i];
        // Only a host that is gone or marked for destruction ends its routines here; a disabled
        // one does not.
        if (!r.dead && (!r.host || r.host->IsDestroyRequested())) r.dead = true;
        if (r.dead) {
            anyDead = true;
            continue;
        }
        // Covers routines started earlier this frame, so even a wait of zero seconds resumes in
        // the next frame at the earliest.
        if (r.lastStepFrame == frame) continue;
        bool ready = false;
        switch (r.wait.kind) {
            case Wait::Kind::NextFrame: ready = true; break;
            case Wait::Kind::Until: ready = !r.wait.predicate || r.wait.predicate(); break;
            case Wait::Kind::RealSeconds: ready = Time::Mutable().realtime >= r.resumeRealtime; break;
            case Wait::Kind::GameSeconds: ready = Time::GameTime() >= r.resumeGameTime; break;
            case Wait::Kind::Done: ready = false; break;
        }
        if (!ready) continue;
        r.lastStepFrame = frame;
        r.wait = r.step();
        ApplyWait(r);
        anyDead = anyDead || r.dead;
    }
    if (anyDead) std::erase_if(routines, [](const auto& r) { return r->dead; });
}

// With a delay the object runs on normally and is marked only when the time is up. Without one,
// the subtree is marked but only its root is queued, since RunDestroyHooks reaches the descendants
// through the child lists.
void World::Destroy(SceneObject* object, float delay) {
    if (object == nullptr || object->IsDestroyRequested()) return;
    if (delay > 0.0f) {
        delayedDestroys.push_back({object, nullptr, Time::GameTime() + delay});
        return;
    }
    // Mark the whole subtree now so that nothing of it runs again this frame.
    std::vector<SceneObject*>& stack = scratchObjects;
    stack.assign(1, object);
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->destroyRequested = true;
        for (auto& c : o->components) c->destroyRequested = true;
        for (Transform* child : o->GetTransform().Children()) stack.push_back(&child->Owner());
    }
    destroyQueue.push_back(object);
}

void World::Destroy(Component* component, float delay) {
    if (component == nullptr || component->IsDestroyRequested()) return;
    if (delay > 0.0f) {
        delayedDestroys.push_back({nullptr, component, Time::GameTime() + delay});
        return;
    }
    component->destroyRequested = true;
    componentDestroyQueue.push_back(component);
}

void World::DestroyAllExceptKept() {
    // Only roots are tested: a kept flag on a child does not save it when its root goes.
    for (const auto& object : objects)
        if (object->GetTransform().Parent() == nullptr && !object->IsKeptAcrossLoads()) Destroy(object.get());
    ProcessDestroys();
}

void World::TickDelayedDestroys() {
    if (delayedDestroys.empty()) return;
    float now = Time::GameTime();
    // Entries whose target has vanished are dropped. The Destroy calls below pass no delay, so
    // they add nothing to the list being filtered.
    std::erase_if(delayedDestroys, [&](DelayedDestroy& d) {
        if (!d.object && !d.component) return true;
        if (now < d.dueGameTime) return false;
        if (d.object) Destroy(d.object.Get());
        else Destroy(d.component.Get());
        return true;
    });
}

// Delayed requests are ticked first, so those that fall due are carried out in this same frame.
void World::EndFrame() {
    TickDelayedDestroys();
    ProcessDestroys();
}

// Disables every enabled component of the object before the first OnDestroy, so those hooks find
// their siblings still present but disabled; the children follow after their parent. Loops use
// indices because a hook may grow the lists.
void World::RunDestroyHooks(SceneObject& object) {
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        Component& c = *object.components[i];
        if (c.enabledState) {
            c.enabledState = false;
            c.OnDisable();
        }
    }
    for (std::size_t i = 0; i < object.components.size(); ++i) object.components[i]->OnDestroy();
    for (std::size_t i = 0; i < object.GetTransform().Children().size(); ++i)
        RunDestroyHooks(object.GetTransform().Children()[i]->Owner());
}

void World::ProcessDestroys() {
    if (destroyQueue.empty() && componentDestroyQueue.empty()) return;
    // Hooks may ask for more destruction: both queues are walked by index until they stop growing.
    std::vector<SceneObject*>& owners = scratchObjects;
    owners.clear();
    for (std::size_t i = 0, k = 0; i < destroyQueue.size() || k < componentDestroyQueue.size();) {
        if (i < destroyQueue.size()) {
            RunDestroyHooks(*destroyQueue[i++]);
            continue;
        }
        Component* c = componentDestroyQueue[k++];
        if (c->owner->IsDestroyRequested()) continue;  // goes with its object
        if (c->enabledState) {
            c->enabledState = false;
            c->OnDisable();
        }
        c->OnDestroy();
        owners.push_back(c->owner);
    }
    auto gone = [](const Component* c) { return c->IsDestroyRequested(); };
    // The pass lists hold raw pointers, so marked components must leave them before their memory
    // is freed below.
    std::erase_if(components, gone);
    std::erase_if(newComponents, gone);
    for (SceneObject* owner : owners)
        if (!owner->IsDestroyRequested())
            std::erase_if(owner->components, [](const auto& c) { return c->IsDestroyRequested(); });
    // A surviving parent would otherwise keep a dangling pointer in its child list. Descendants
    // need no detaching, as they are freed along with their root.
    for (SceneObject* root : destroyQueue) root->GetTransform().DetachFromParent();
    destroyQueue.clear();
    componentDestroyQueue.clear();
    std::erase_if(objects, [](const auto& o) { return o->IsDestroyRequested(); });
}

}  // namespace Engine
