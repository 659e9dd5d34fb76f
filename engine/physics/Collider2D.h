#pragma once
// 2D colliders. A collider gives its scene object a shape in the physics world:
//   BoxCollider2D, CircleCollider2D, CapsuleCollider2D, PolygonCollider2D, and
//   WallGeometryCollider2D (a list of rectangles, for tile maps and level walls).
//
// A collider belongs to the nearest enabled Rigidbody2D on its object or a parent; without one it is
// static. Its shape lives while the component is enabled and its object active (OnEnable/OnDisable);
// its layer is the owner's layer and follows SetLayer. Shapes are placed and scaled by the object's
// transform (world scale) at the time they are built; changing the shape's fields through the
// setters rebuilds it. Sizes are world units. Polygons keep Box2D's contact skin of 0.32 units
// (0.01 m) in solid contacts; ray casts, point tests and trigger overlaps use the exact shape.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

class PhysicsSystem;
class Rigidbody2D;
void RegisterPhysicsComponents();

namespace PhysicsDetail {
struct ColliderRecord;  // what the physics system keeps of a collider (its shapes, its body, ...)
struct Access;          // the module's (and its tests') view of that record
}  // namespace PhysicsDetail

// Receives a collider's shapes in the object's local coordinates (world units, before scale).
class ShapeSink {
public:
    virtual ~ShapeSink() = default;
    // `densityScale` multiplies the collider's density (capsule caps overlap their middle box).
    virtual void AddCircle(Vector2 center, float radius, float densityScale = 1.0f) = 0;
    // A convex polygon (at most 8 points; more, or concave outlines, are triangulated by the caller).
    virtual void AddConvexPolygon(const Vector2* points, int count, float densityScale = 1.0f) = 0;
};

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    Vector2 Offset() const { return offset; }
    void SetOffset(Vector2 value);
    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);
    // Mass per square world unit (kg/unit²), used when the body computes its mass from its colliders.
    float Density() const { return density; }
    void SetDensity(float value);
    float Friction() const { return friction; }
    void SetFriction(float value);
    float Bounciness() const { return bounciness; }
    void SetBounciness(float value);

    // The owner's layer as the physics sees it.
    int Layer() const;
    // The body this collider moves with, or null when it is static (or not in the simulation).
    Rigidbody2D* AttachedRigidbody() const;
    // True while the collider has shapes in the physics world.
    bool InSimulation() const;
    // Whether the world point lies inside this collider.
    bool OverlapPoint(Vector2 point) const;
    // Creation number inside the physics system (the order of trigger callbacks and of ties).
    std::uint32_t PhysicsId() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnLayerChanged() override;

    // The shapes, in local coordinates of the owner (offset included).
    virtual void BuildShapes(ShapeSink& sink) const = 0;

protected:
    // Rebuilds the shapes in the physics world (after a shape field changed).
    void Rebuild();

private:
    friend class PhysicsSystem;
    friend struct PhysicsDetail::Access;
    friend void RegisterPhysicsComponents();

    // Removes the shapes and the collider from the physics world (disabled or destroyed).
    void LeaveSimulation();

    Vector2 offset;
    bool isTrigger = false;
    float density = 1.0f;
    float friction = 0.4f;
    float bounciness = 0.0f;

    std::unique_ptr<PhysicsDetail::ColliderRecord> record;
};

class BoxCollider2D final : public Collider2D {
    ROLLFIRE_COMPONENT(BoxCollider2D)
public:
    Vector2 Size() const { return size; }
    void SetSize(Vector2 value);
    void BuildShapes(ShapeSink& sink) const override;

private:
    friend void RegisterPhysicsComponents();
    Vector2 size{1.0f, 1.0f};
};

class CircleCollider2D final : public Collider2D {
    ROLLFIRE_COMPONENT(CircleCollider2D)
public:
    float Radius() const { return radius; }
    void SetRadius(float value);
    void BuildShapes(ShapeSink& sink) const override;

private:
    friend void RegisterPhysicsComponents();
    float radius = 0.5f;
};

enum class CapsuleDirection2D { Vertical, Horizontal };

// A stadium: the rounded ends have the diameter of the short side of `size`.
class CapsuleCollider2D final : public Collider2D {
    ROLLFIRE_COMPONENT(CapsuleCollider2D)
public:
    Vector2 Size() const { return size; }
    void SetSize(Vector2 value);
    CapsuleDirection2D Direction() const { return direction; }
    void SetDirection(CapsuleDirection2D value);
    void BuildShapes(ShapeSink& sink) const override;

private:
    friend void RegisterPhysicsComponents();
    Vector2 size{0.5f, 1.0f};
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;
};

// An outline of at least 3 points. Convex outlines of up to 8 points are one shape; others are
// triangulated (ear clipping; the outline must not cross itself).
class PolygonCollider2D final : public Collider2D {
    ROLLFIRE_COMPONENT(PolygonCollider2D)
public:
    const std::vector<Vector2>& Points() const { return points; }
    void SetPoints(std::vector<Vector2> value);
    void BuildShapes(ShapeSink& sink) const override;

private:
    friend void RegisterPhysicsComponents();
    std::vector<Vector2> points;
};

// An axis-aligned rectangle in the owner's local coordinates: lower-left corner and size.
struct WallRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// Solid level geometry made of rectangles (one shape each), e.g. the walls of a tile map.
class WallGeometryCollider2D final : public Collider2D {
    ROLLFIRE_COMPONENT(WallGeometryCollider2D)
public:
    const std::vector<WallRect>& Rects() const { return rects; }
    void SetRects(std::vector<WallRect> value);
    void BuildShapes(ShapeSink& sink) const override;

    // Merges the solid cells of a tile grid (row-major, `columns` × `rows`, cell (0, 0) at `origin`,
    // cells `tileSize` wide) into few rectangles: runs along rows, then equal runs stacked upwards.
    static std::vector<WallRect> RectsFromTiles(const std::vector<std::uint8_t>& solid, int columns, int rows,
                                                float tileSize, Vector2 origin = {});

private:
    friend void RegisterPhysicsComponents();
    std::vector<WallRect> rects;
};

}  // namespace Engine
