#pragma once
// Bullet shells as mesh particles: small brass rectangles that fly, spin, slow down, stop at walls
// of the hit layers and stay on the floor.

#include "game/effects/ParticleHandler.h"
#include "game/effects/SlidingParticle.h"

class ShellParticleSystemHandler : public ParticleHandler<ShellParticleSystemHandler, SlidingParticle> {
    ROLLFIRE_COMPONENT(ShellParticleSystemHandler)
public:
    using Single = SlidingParticle;

    static void Register();
    void OnUpdate() override;

    void SpawnShell(Engine::Vector3 position, Engine::Vector3 direction);

    // Scene data: the layers that stop shells.
    int hitLayerMask = 0;
};
