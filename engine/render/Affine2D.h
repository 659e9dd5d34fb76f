#pragma once
// A 2D affine transform (rotation, scale, shear and translation) that places vertices in the world.
//   x' = a·x + c·y + tx,  y' = b·x + d·y + ty

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Engine {

class Transform;

struct Affine2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static constexpr Affine2D Identity() { return {}; }
    static Affine2D Translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    // The world placement of a transform (its local axes and origin in world space).
    static Affine2D FromTransform(const Transform& transform);

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 Apply(float x, float y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    Vector2 ApplyDirection(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // this ∘ o: first o, then this.
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
};

}  // namespace Engine
