#pragma once
// Debug drawing of colliders: a flat list of shapes in world units that a renderer can draw.

#include <vector>

#include "engine/core/Vector2.h"

namespace Engine {

class Collider2D;

struct PhysicsDebugShape {
    enum class Kind { Circle, Polygon };
    enum class BodyKind { Static, Kinematic, Dynamic };

    Kind kind = Kind::Polygon;
    Vector2 center;              // circles
    float radius = 0.0f;         // circles
    int vertexCount = 0;         // polygons
    Vector2 vertices[8];         // polygons, counter-clockwise, world units
    BodyKind body = BodyKind::Static;
    bool isTrigger = false;
    bool awake = false;
    int layer = 0;
    const Collider2D* collider = nullptr;
};

}  // namespace Engine
