#pragma once
// Blood drops as mesh particles: they fly out in the hit direction (±15°), spin, slow down, stop at
// walls of the hit layers and stay on the floor for the rest of the scene.

#include "game/effects/ParticleHandler.h"
#include "game/effects/SlidingParticle.h"

class BloodParticleSystemHandler : public ParticleHandler<BloodParticleSystemHandler, SlidingParticle> {
    ROLLFIRE_COMPONENT(BloodParticleSystemHandler)
public:
    using Single = SlidingParticle;

    static void Register();
    void OnUpdate() override;

    void SpawnBlood(int bloodParticleCount, Engine::Vector3 position, Engine::Vector3 direction);
    void SpawnBlood(Engine::Vector3 position, Engine::Vector3 direction) { SpawnBlood(3, position, direction); }

    // Scene data: the layers that stop drops.
    int hitLayerMask = 0;
};
