#pragma once
// Queries and settings of the 2D physics (a static facade over the current PhysicsSystem).
//
// Scale: 32 world units = 1 Box2D metre (Physics2D::UNITS_PER_METER). Every value of this API is in
// world units (positions, distances, velocities in units/s, angles in degrees); conversion happens at
// the boundary to Box2D only. See docs/physics.md.
//
// Ray casts:
//   - `direction` is normalised; a zero (shorter than 1e-5) direction or a distance <= 0 makes the
//     ray a point test (the hit is the collider containing `origin`, at distance 0).
//   - A ray whose origin lies inside a collider reports that collider at the origin: point = origin,
//     distance = 0, fraction = 0, normal = -direction.
//   - `distance` may be Physics2D::INFINITY_DISTANCE (or any value up to MAX_RAY_DISTANCE; longer rays
//     are cut there).
//   - Only colliders whose layer bit is set in `layerMask` are seen. Trigger colliders are ignored
//     unless SetQueriesHitTriggers(true) (default false: trigger volumes never stop shots).
//   - Queries see the poses of the last physics step (and colliders enabled since, at once); call
//     SyncTransforms() first to make them see transforms moved by code since then.

#include <limits>
#include <string>

#include "engine/core/Vector2.h"

namespace Engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;

struct RaycastHit2D {
    Collider2D* collider = nullptr;  // null when nothing was hit
    Vector2 point;                   // world position of the hit
    Vector2 normal;                  // surface normal at the hit (unit length, or zero for a point test)
    float distance = 0.0f;           // from the origin to the point, in world units
    float fraction = 0.0f;           // distance / the length cast (the given distance, capped)

    explicit operator bool() const { return collider != nullptr; }
    // The hit collider's scene object, or null.
    SceneObject* Object() const;
    // The rigid body the hit collider is attached to, or null (a static collider).
    Rigidbody2D* Rigidbody() const;
};

class Physics2D {
public:
    static constexpr float UNITS_PER_METER = 32.0f;
    static constexpr float INFINITY_DISTANCE = std::numeric_limits<float>::infinity();
    static constexpr float MAX_RAY_DISTANCE = 1.0e6f;
    static constexpr int ALL_LAYERS = -1;
    static constexpr int IGNORE_RAYCAST_LAYER = 2;
    // Every layer except IgnoreRaycast: what "the engine's default ray-cast layers" means.
    static constexpr int DEFAULT_RAYCAST_LAYERS = ~(1 << IGNORE_RAYCAST_LAYER);

    // The first collider along the ray (see the rules above).
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = INFINITY_DISTANCE,
                                int layerMask = DEFAULT_RAYCAST_LAYERS);
    // The collider containing `point` (the first created, when several do), or null.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = DEFAULT_RAYCAST_LAYERS);
    // A collider overlapping the circle (the first created, when several do), or null.
    static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = DEFAULT_RAYCAST_LAYERS);

    // Whether queries see trigger colliders. Default false; reset when a PhysicsSystem is created.
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    // The layer collision matrix (symmetric; default: every layer collides with every layer). It
    // filters both solid contacts and trigger contacts, not queries (those use their layer mask).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Bit i set when `layer` collides with layer i.
    static int GetLayerCollisionMask(int layer);
    static void ResetCollisionMatrix();
    // Reads the "collisions" section of "config/layers.json" in the content root (format in
    // docs/physics.md). False, with a logged error and the matrix left at its default, on bad data;
    // a missing file leaves the default quietly and returns false.
    static bool LoadCollisionMatrix();
    // The same from text (for tests and tools); `error` tells what is wrong.
    static bool ParseCollisionMatrix(const std::string& jsonText, std::string& error);

    // Pushes transforms moved by code to their bodies now (otherwise done at the next step).
    static void SyncTransforms();
};

}  // namespace Engine
