/*
 * Reads a scene transform as a 2D affine one by mapping the origin and two unit points, then
 * subtracting the origin to leave pure axis directions.
 */
#include "engine/render/Affine2D.h"

#include "engine/scene/Transform.h"

namespace Engine {

Affine2D Affine2D::FromTransform(const Transform& transform) {
    Vector3 origin = transform.TransformPoint(Vector3{0, 0, 0});
    Vector3 ex = transform.TransformPoint(Vector3{1, 0, 0}) - origin;
    Vector3 ey = transform.TransformPoint(Vector3{0, 1, 0}) - origin;
    return {ex.x, ex.y, ey.x, ey.y, origin.x, origin.y};
}

}  // namespace Engine
