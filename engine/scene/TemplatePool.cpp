/*
 * Recycles scene objects built from templates, keeping one entry per instance with its template,
 * its original angle and scale, and the stamps of its last take and give. Take picks, builds or
 * takes over an entry, then activates the object and notifies its IPooled components. Give finds
 * the way back through the PooledInstance marker on the object, so it needs no pool argument. One
 * growing `sequence` stamps both takes and gives, and those stamps decide which entry is reused
 * first.
 */
#include "engine/scene/TemplatePool.h"

#include <algorithm>

#include "engine/core/SceneState.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {
// An object marked for destruction counts as gone at once, although the world frees it later.
bool Alive(const Ref<SceneObject>& object) { return object && !object->IsDestroyRequested(); }
}  // namespace

TemplatePool::TemplatePool(std::size_t capacity) : capacity(std::max<std::size_t>(capacity, 1)) {
    SceneState::Add(StateScope::Scene, &ResetHolder, this);
}

TemplatePool::~TemplatePool() {
    Clear();
    SceneState::Remove(this);
}

void TemplatePool::ResetHolder(void* holder) { static_cast<TemplatePool*>(holder)->Clear(); }

// Markers are unlinked first: an instance that outlives its entry is then destroyed by Give
// instead of being looked up in a pool that has forgotten it.
void TemplatePool::Clear() {
    for (Entry& e : entries)
        if (PooledInstance* marker = e.marker.Get()) marker->pool = nullptr;
    entries.clear();  // keeps its storage for the next scene
}

std::size_t TemplatePool::Count() const {
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return Alive(e.object); }));
}

std::size_t TemplatePool::FreeCount() const {
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return Alive(e.object) && e.takenAt == 0; }));
}

void TemplatePool::Prune() {
    std::erase_if(entries, [](const Entry& e) { return !Alive(e.object); });
}

// Null `tpl` matches every template.
TemplatePool::Entry* TemplatePool::LongestFree(const ObjectTemplate* tpl) {
    Entry* best = nullptr;
    for (Entry& e : entries)
        if (e.takenAt == 0 && (tpl == nullptr || e.tpl.get() == tpl) && (best == nullptr || e.freedAt < best->freedAt)) best = &e;
    return best;
}

TemplatePool::Entry* TemplatePool::OldestBusy(const ObjectTemplate* tpl) {
    Entry* best = nullptr;
    for (Entry& e : entries)
        if (e.takenAt != 0 && (tpl == nullptr || e.tpl.get() == tpl) && (best == nullptr || e.takenAt < best->takenAt)) best = &e;
    return best;
}

SceneObject* TemplatePool::Take(const TemplateRef& tpl, Vector3 position, Transform* parent) {
    if (!tpl || World::Current() == nullptr) return nullptr;
    // Pruning comes first so that destroyed instances are neither picked nor counted towards the
    // capacity.
    Prune();
    Entry* entry = LongestFree(tpl.get());
    if (entry == nullptr && entries.size() >= capacity) {
        // With capacity 2, takes stamp A 1 and B 2, giving A back stamps it 3 and retaking it 4;
        // the next take finds nothing free and takes over B, since 2 < 4.
        if (Entry* busy = OldestBusy(tpl.get())) {
            // Full: the instance taken longest ago is taken over.
            GiveEntry(*busy);
            entry = busy;
        } else {
            // Full of other templates' instances: the longest-free (else the oldest busy) one makes room.
            Entry* drop = LongestFree(nullptr);
            if (drop == nullptr) drop = OldestBusy(nullptr);
            World::Current()->Destroy(drop->object.Get());
            entries.erase(entries.begin() + (drop - entries.data()));
        }
    }
    if (entry == nullptr) {
        entry = Instantiate(tpl, position, parent);
        if (entry == nullptr) return nullptr;
    } else {
        Place(*entry, position, parent);
    }
    // Fetched before any hook runs: a hook that takes from this pool can grow `entries` and leave
    // `entry` dangling, so `entry` is not used after SetActive.
    SceneObject& object = *entry->object;
    entry->marker->free = false;
    entry->takenAt = ++sequence;
    object.SetActive(true);
    Announce(object);
    return &object;
}

TemplatePool::Entry* TemplatePool::Instantiate(const TemplateRef& tpl, Vector3 position, Transform* parent) {
    SceneObject* object = tpl->Instantiate(position, parent);
    if (object == nullptr) return nullptr;
    auto* marker = object->AddComponent<PooledInstance>();
    marker->pool = this;
    Entry entry;
    entry.object = object;
    entry.marker = marker;
    entry.tpl = tpl;
    entry.localAngle = object->GetTransform().LocalAngle();
    entry.localScale = object->GetTransform().LocalScale();
    entries.push_back(std::move(entry));
    return &entries.back();
}

void TemplatePool::Place(Entry& entry, Vector3 position, Transform* parent) {
    Transform& t = entry.object->GetTransform();
    // The parent must be set before the position, because SetPosition converts the world position
    // through the current parent.
    if (t.Parent() != parent) t.SetParent(parent, false);
    t.SetPosition(position);
    t.SetLocalAngle(entry.localAngle);
    t.SetLocalScale(entry.localScale);
}

void TemplatePool::Announce(SceneObject& object) {
    scratch.clear();
    object.GetComponentsInChildren(scratch);
    for (IPooled* pooled : scratch) pooled->OnTakenFromPool();
}

void TemplatePool::GiveEntry(Entry& entry) {
    // Marked free before the deactivation, so a Give called from an OnDisable hook returns early.
    entry.marker->free = true;
    entry.takenAt = 0;
    entry.freedAt = ++sequence;
    entry.object->SetActive(false);
}

void TemplatePool::Give(SceneObject* object) {
    if (object == nullptr || object->IsDestroyRequested()) return;
    PooledInstance* marker = object->GetComponent<PooledInstance>();
    if (marker == nullptr || marker->pool == nullptr) {
        if (World* world = World::Current()) world->Destroy(object);
        return;
    }
    if (marker->free) return;
    for (Entry& e : marker->pool->entries)
        if (e.marker == marker) {
            marker->pool->GiveEntry(e);
            return;
        }
}

}  // namespace Engine
