#pragma once
// Dirt puffs as mesh particles: an eight-frame animation (a frame every 0.1 s) drifting and slowing
// down; the puff's quad collapses when the animation has run out or it has stopped.

#include "game/effects/ParticleHandler.h"

struct DirtParticle {
    MeshParticleSystem* meshParticleSystem = nullptr;
    Engine::Vector3 position;
    Engine::Vector3 direction;
    int quadIndex = 0;
    Engine::Vector3 quadSize;
    float moveSpeed = 0.0f;
    int uvIndex = 0;
    float uvIndexTimer = 0.0f;
    float uvIndexTimerMax = 0.1f;
};

class DirtParticleSystemHandler : public ParticleHandler<DirtParticleSystemHandler, DirtParticle> {
    ROLLFIRE_COMPONENT(DirtParticleSystemHandler)
public:
    using Single = DirtParticle;

    static void Register();
    void OnUpdate() override;

    void SpawnDirt(Engine::Vector3 position, Engine::Vector3 direction);
};
