#pragma once
// What every particle handler shares: it is the static Instance of its type, uses the
// MeshParticleSystem beside it, and (for moving particles) keeps the records of the particles still
// in flight, with room reserved so that spawning during a fight does not grow the list.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/effects/MeshParticleSystem.h"

template <typename Self, typename TSingle>
class ParticleHandler : public Engine::Component {
public:
    // Room for a busy fight without growing the list while particles fly.
    static constexpr std::size_t LIST_RESERVE = 512;

    static inline Engine::Ref<Self> Instance;

    void OnCreate() override {
        Instance = static_cast<Self*>(this);
        meshParticleSystem = Owner().GetComponent<MeshParticleSystem>();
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
