// The colliders' shapes as a flat list for debug drawing.

#include "engine/physics/PhysicsInternal.h"

namespace Engine {

using namespace PhysicsDetail;

// Appends one entry per circle or polygon fixture without clearing `out`, so a caller that reuses
// the list must empty it first. A collider made of several fixtures gives several entries. The
// collider pointers are not owned and last only as long as their colliders.
void PhysicsSystem::CollectDebugShapes(std::vector<PhysicsDebugShape>& out) const {
    for (const Collider2D* c : impl->colliders) {
        for (Fixture* f : Rec(*c).fixtures) {
            const b2Fixture* fixture = B2(f);
            const b2Body* body = fixture->GetBody();
            PhysicsDebugShape shape;
            shape.collider = c;
            shape.isTrigger = c->IsTrigger();
            // This is the layer noted in the physics record, not one asked from the owner here.
            shape.layer = Rec(*c).layer;
            shape.awake = body->IsAwake();
            shape.body = body->GetType() == b2_dynamicBody     ? PhysicsDebugShape::BodyKind::Dynamic
                         : body->GetType() == b2_kinematicBody ? PhysicsDebugShape::BodyKind::Kinematic
                                                               : PhysicsDebugShape::BodyKind::Static;
            if (fixture->GetType() == b2Shape::e_circle) {
                const auto* circle = static_cast<const b2CircleShape*>(fixture->GetShape());
                shape.kind = PhysicsDebugShape::Kind::Circle;
                shape.center = FromB2(body->GetWorldPoint(circle->m_p));
                // The transform's scale is already part of the fixture, so only metres are
                // converted: 0.5 m gives 16 units.
                shape.radius = circle->m_radius * UNITS_PER_METER;
            } else if (fixture->GetType() == b2Shape::e_polygon) {
                const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
                shape.kind = PhysicsDebugShape::Kind::Polygon;
                shape.vertexCount = polygon->m_count;
                for (int i = 0; i < polygon->m_count; ++i)
                    shape.vertices[i] = FromB2(body->GetWorldPoint(polygon->m_vertices[i]));
            } else {
                // FixtureBuilder creates circles and polygons only, so other Box2D shapes have no
                // debug form.
                continue;
            }
            out.push_back(shape);
        }
    }
}

}  // namespace Engine
