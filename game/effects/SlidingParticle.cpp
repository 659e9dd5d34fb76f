#include "game/effects/SlidingParticle.h"

#include "engine/physics/Physics2D.h"

namespace Effects {

bool SlideParticle(SlidingParticle& p, float dt, bool skewed) {
    Engine::Vector2 ahead{p.position.x + p.direction.x, p.position.y + p.direction.y};
    Engine::RaycastHit2D hit =
        Engine::Physics2D::Raycast(ahead, {p.direction.x, p.direction.y}, p.moveSpeed * dt, p.hitLayerMask);
    if (hit) {
        p.moveSpeed = 0.0f;
    } else {
        p.position += p.direction * p.moveSpeed * dt;
        p.rotation += dt * (p.moveSpeed / 10.0f) * 360.0f;
        p.meshParticleSystem->UpdateQuad(p.quadIndex, p.position, p.rotation, p.quadSize, skewed, p.uvIndex);
        p.moveSpeed += p.moveSpeed * SLIDE_DECELERATION * dt;
    }
    return p.moveSpeed < SLIDE_DONE_SPEED;
}

}  // namespace Effects
