/*
 * Registers the rigid body and the five collider types with the component registry, tying field
 * names to data members. The bindings use member pointers, not setters, and many of those members
 * are private, so the classes declare the registering function a friend. The enum name tables and
 * the rectangle codec are template specialisations and must stay ahead of the first code that
 * would instantiate them.
 */
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

template <>
struct EnumNames<RigidbodyType2D> {
    static constexpr const char* NAMES_[] = {"Dynamic", "Kinematic", "Static"};
    static constexpr const char* const* NAMES = NAMES_;
    static constexpr int COUNT = 3;
};

template <>
struct EnumNames<CollisionDetectionMode2D> {
    static constexpr const char* NAMES_[] = {"Discrete", "Continuous"};
    static constexpr const char* const* NAMES = NAMES_;
    static constexpr int COUNT = 2;
};

// The names follow the enumerators' order (Vertical is 0, Horizontal is 1), and COUNT must match
// the length of the array. Keep all three in step when adding a direction.
template <>
struct EnumNames<CapsuleDirection2D> {
    static constexpr const char* NAMES_[] = {"Vertical", "Horizontal"};
    static constexpr const char* const* NAMES = NAMES_;
    static constexpr int COUNT = 2;
};

// A rectangle of WallGeometryCollider2D: [x, y, width, height].
template <>
struct FieldCodec<WallRect> {
    // The array starts at zero, so a number that is not filled in stays 0. [0, 32, 64, 16] becomes
    // x 0, y 32, width 64 and height 16.
    static void Read(const Json& v, WallRect& out, LoadContext& ctx) {
        float f[4] = {0, 0, 0, 0};
        ReadFloats(v, f, 4, 4, ctx);
        out = {f[0], f[1], f[2], f[3]};
    }
};

// The fields every collider has.
#define ROLLFIRE_COLLIDER_FIELDS(binder)                    \
    (binder)                                                \
        .Field("offset", &Collider2D::offset)               \
        .Field("isTrigger", &Collider2D::isTrigger)         \
        .Field("density", &Collider2D::density)             \
        .Field("friction", &Collider2D::friction)           \
        .Field("bounciness", &Collider2D::bounciness)

void RegisterPhysicsComponents() {
    // "drag" and "angularDrag" are second names for the damping members, so either spelling sets
    // the same value.
    ComponentRegistry::Register<Rigidbody2D>()
        .Field("bodyType", &Rigidbody2D::bodyType)
        .Field("mass", &Rigidbody2D::mass)
        .Field("useAutoMass", &Rigidbody2D::useAutoMass)
        .Field("linearDamping", &Rigidbody2D::linearDamping)
        .Field("drag", &Rigidbody2D::linearDamping)
        .Field("angularDamping", &Rigidbody2D::angularDamping)
        .Field("angularDrag", &Rigidbody2D::angularDamping)
        .Field("freezeRotation", &Rigidbody2D::freezeRotation)
        .Field("collisionDetection", &Rigidbody2D::collisionDetection)
        .Field("velocity", &Rigidbody2D::velocity)
        .Field("angularVelocity", &Rigidbody2D::angularVelocity);
    // The macro expands to the binder chain itself, so the type's own fields can be appended after
    // the shared ones.
    ROLLFIRE_COLLIDER_FIELDS(ComponentRegistry::Register<BoxCollider2D>()).Field("size", &BoxCollider2D::size);
    ROLLFIRE_COLLIDER_FIELDS(ComponentRegistry::Register<CircleCollider2D>()).Field("radius", &CircleCollider2D::radius);
    ROLLFIRE_COLLIDER_FIELDS(ComponentRegistry::Register<CapsuleCollider2D>())
        .Field("size", &CapsuleCollider2D::size)
        .Field("direction", &CapsuleCollider2D::direction);
    ROLLFIRE_COLLIDER_FIELDS(ComponentRegistry::Register<PolygonCollider2D>()).Field("points", &PolygonCollider2D::points);
    ROLLFIRE_COLLIDER_FIELDS(ComponentRegistry::Register<WallGeometryCollider2D>()).Field("rects", &WallGeometryCollider2D::rects);
}

}  // namespace Engine
