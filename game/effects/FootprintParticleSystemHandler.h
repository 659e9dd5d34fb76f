#pragma once
// Footprints as mesh particles: one quad turned along the walking direction, never moved again.

#include "game/effects/ParticleHandler.h"

class FootprintParticleSystemHandler : public ParticleHandler<FootprintParticleSystemHandler, NoParticleRecord> {
    ROLLFIRE_COMPONENT(FootprintParticleSystemHandler)
public:
    static void Register();

    void SpawnFootprint(Engine::Vector3 position, Engine::Vector3 direction);
};
