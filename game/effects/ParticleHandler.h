#pragma once
// What every particle handler shares: it is the Instance of its type in the loaded scene, uses the
// MeshParticleSystem beside it, and (for moving particles) keeps the records of the particles still
// in flight, with room reserved so that spawning during a fight does not grow the list.

#include <vector>

#include "engine/core/SceneState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/effects/MeshParticleSystem.h"

// The handler of its type in the loaded scene: a handle that reads as none once the handler is
// destroyed, and that the scene-state owner clears with its scene.
template <typename T>
class SceneInstance {
public:
    T* Get() const { return handle->Get(); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Set(T* instance) { *handle = instance; }

private:
    Engine::SceneLocal<Engine::Ref<T>> handle;
};

template <typename Self, typename TSingle>
class ParticleHandler : public Engine::Component {
public:
    // Room for a busy fight without growing the list while particles fly.
    static constexpr std::size_t LIST_RESERVE = 512;

    static inline SceneInstance<Self> Instance;

    void OnCreate() override {
        Instance.Set(static_cast<Self*>(this));
        meshParticleSystem = Owner().template GetComponent<MeshParticleSystem>();
        singleList.reserve(LIST_RESERVE);
    }

    const std::vector<TSingle>& SingleList() const { return singleList; }
    MeshParticleSystem* GetMeshParticleSystem() const { return meshParticleSystem; }

protected:
    MeshParticleSystem* meshParticleSystem = nullptr;
    std::vector<TSingle> singleList;
};

// A handler whose particles never move keeps no records.
struct NoParticleRecord {};
