#pragma once
// The motion blood drops and shells share: they fly along their direction, spin with their speed,
// slow down by 3.5 × speed per second and stop where a ray one unit ahead of them meets a collider
// of their hit layers. A stopped particle keeps its quad on the floor.
//
// The wall test is cheap for particles far from walls: the whole rest of a slide (at most speed /
// 3.5 units) is cast once, and while it is clear the per-frame rays inside it are known to miss, so
// they are skipped; the rest is cast again every RECHECK_SECONDS (doors close), and a particle whose
// rest meets a collider casts every frame's ray as before.

#include "game/effects/MeshParticleSystem.h"

// The record of a flying blood drop or shell (shells always draw UV index 0).
struct SlidingParticle {
    MeshParticleSystem* meshParticleSystem = nullptr;
    int hitLayerMask = 0;
    Engine::Vector3 position;
    Engine::Vector3 direction;
    int quadIndex = 0;
    Engine::Vector3 quadSize;
    float moveSpeed = 0.0f;
    float rotation = 0.0f;
    int uvIndex = 0;
    // Length ahead (from the ray start) known clear of the hit layers, and for how long that holds.
    float clearLength = 0.0f;
    float clearSeconds = 0.0f;
    bool nearWall = false;  // the rest of the slide meets a collider: every frame casts its ray
};

namespace Effects {

inline constexpr float SLIDE_DONE_SPEED = 0.1f;
inline constexpr float SLIDE_DECELERATION = -3.5f;
inline constexpr float RECHECK_SECONDS = 0.1f;

// One frame of `dt` game seconds; true when the particle is done (speed below 0.1).
bool SlideParticle(SlidingParticle& p, float dt, bool skewed);

}  // namespace Effects
