#include "game/effects/SlidingParticle.h"

#include <algorithm>

#include "engine/physics/Physics2D.h"

namespace Effects {
namespace {

// Whether this frame's ray (from one unit ahead, `length` long) meets a collider of the hit layers.
bool RayHits(const SlidingParticle& p, float length) {
    Engine::Vector2 ahead{p.position.x + p.direction.x, p.position.y + p.direction.y};
    return static_cast<bool>(Engine::Physics2D::Raycast(ahead, {p.direction.x, p.direction.y}, length, p.hitLayerMask));
}

// This frame's ray lies inside a stretch known clear, or it must be cast. The known stretch is
// measured from the current ray start, which moves `step` × |direction| a frame (the direction need
// not be a unit vector); every ray is `step` long.
bool StepHits(SlidingParticle& p, float step, float dt) {
    if (!p.nearWall && (p.clearSeconds <= 0.0f || step > p.clearLength)) {
        // Enough for the rest of the slide as a rule (speeds fall geometrically, so the starts move
        // less than speed / 3.5 × |direction| in all); running out only means casting again.
        float rest = p.moveSpeed / -SLIDE_DECELERATION * std::max(1.0f, p.direction.XY().Magnitude());
        float length = rest + step;
        if (RayHits(p, length)) {
            p.nearWall = true;
        } else {
            p.clearLength = length;
            p.clearSeconds = RECHECK_SECONDS;
        }
    }
    if (p.nearWall) return RayHits(p, step);
    p.clearLength -= step * p.direction.XY().Magnitude();
    p.clearSeconds -= dt;
    return false;
}

}  // namespace

bool SlideParticle(SlidingParticle& p, float dt, bool skewed) {
    if (StepHits(p, p.moveSpeed * dt, dt)) {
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
