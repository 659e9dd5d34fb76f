#pragma once
// A pool of template instances: take an instance at a position (a free one reused, a new one
// instantiated otherwise), give it back (deactivated and kept for the next take).
//
//   static inline Engine::TemplatePool popups{64};             // at most 64 instances
//   SceneObject* popup = popups.Take(popupTemplate, position);
//   ...
//   Engine::TemplatePool::Give(popup);                         // from anywhere, e.g. the popup itself
//
// Rules:
// - Take reuses the longest-free instance of that template; otherwise it instantiates while the pool
//   holds fewer live instances than its capacity; at capacity it takes over the instance that was
//   taken longest ago (deactivated and activated again, so it sees OnDisable and OnEnable). The
//   capacity counts the instances of every template the pool serves; a pool full of other
//   templates' instances destroys its longest-free one (else its oldest busy one) to make room.
// - A reused instance is moved to `position` under `parent` (scene root when null), its root gets back
//   the local angle and scale it had when it was instantiated, and it is activated.
// - After every take, fresh or reused, each IPooled component of the active hierarchy hears
//   OnTakenFromPool(): the place for per-use set-up (timers, speeds, colours), since OnCreate and
//   OnStart run only once per instance.
// - Give deactivates an instance and keeps it; an object that no pool made is destroyed instead, and
//   one already given back is left alone. Destroying a pooled instance is allowed: the pool forgets it.
// - Pooled instances belong to their scene: the scene-state owner empties every pool when the scene
//   is replaced or torn down (the instances went with the scene), as for any Engine::SceneLocal.
// - Steady state allocates nothing: taking and giving reuse the pool's storage.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Ref.h"

namespace Engine {

class PooledInstance;

// A component that re-arms itself when its object is taken from a pool.
class IPooled {
public:
    virtual void OnTakenFromPool() = 0;

protected:
    ~IPooled() = default;
};

class TemplatePool {
public:
    static constexpr std::size_t UNBOUNDED = std::numeric_limits<std::size_t>::max();

    explicit TemplatePool(std::size_t capacity = UNBOUNDED);
    ~TemplatePool();
    TemplatePool(const TemplatePool&) = delete;
    TemplatePool& operator=(const TemplatePool&) = delete;

    // An active instance of `tpl` at `position` (world); null when `tpl` is null or its data is bad.
    SceneObject* Take(const TemplateRef& tpl, Vector3 position, Transform* parent = nullptr);
    // Back to the pool that made it (deactivated), or destroyed when no pool made it.
    static void Give(SceneObject* object);

    std::size_t Capacity() const { return capacity; }
    // Live instances, and those of them waiting in the pool.
    std::size_t Count() const;
    std::size_t FreeCount() const;
    // Forgets every instance (they belong to a scene that is gone); the scene-state owner calls it.
    void Clear();

private:
    friend class PooledInstance;
    struct Entry {
        Ref<SceneObject> object;
        Ref<PooledInstance> marker;
        TemplateRef tpl;
        float localAngle = 0.0f;
        Vector3 localScale;
        std::uint64_t takenAt = 0;  // take sequence; 0 while free
        std::uint64_t freedAt = 0;  // give sequence, for reusing the longest-free first
    };

    static void ResetHolder(void* holder);
    Entry* LongestFree(const ObjectTemplate* tpl);
    Entry* OldestBusy(const ObjectTemplate* tpl);
    Entry* Instantiate(const TemplateRef& tpl, Vector3 position, Transform* parent);
    void Place(Entry& entry, Vector3 position, Transform* parent);
    void Announce(SceneObject& object);
    void GiveEntry(Entry& entry);
    void Prune();

    std::size_t capacity;
    std::vector<Entry> entries;
    std::vector<IPooled*> scratch;  // reused by Announce
    std::uint64_t sequence = 0;
};

// The pool's mark on an instance it made.
class PooledInstance final : public Component {
    ROLLFIRE_COMPONENT(PooledInstance)
public:
    bool IsFree() const { return free; }

private:
    friend class TemplatePool;
    TemplatePool* pool = nullptr;
    bool free = false;
};

}  // namespace Engine
