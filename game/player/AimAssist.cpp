/*
 * Picks an aim correction by comparing the signed angles from the raw aim to each target, then
 * rotating the aim by a share of the smallest one. Bend and EnemyInLineOfFire use the same
 * blocking layers for their ray casts and work in the XY plane, with z set to zero.
 * PointerStrength keeps state between calls, remembering which kind of input aimed last.
 */
#include "game/player/AimAssist.h"

#include <cmath>

#include "engine/core/SceneState.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "game/assets/GameAssets.h"
#include "game/player/AimTargets.h"
#include "game/settings/GameSettings.h"

using Engine::Vector3;

namespace AimAssist {
namespace {
constexpr float DEG = 57.29578f;

// Without the assets only doors block, because the wall and shield layers come from there.
int Blockers() {
    const GameAssets* a = GameAssets::i();
    int mask = Engine::Layers::Mask(Engine::Layers::NameToLayer("Door"));
    if (a != nullptr) mask |= Engine::Layers::Mask(a->wallLayer) | Engine::Layers::Mask(a->shieldLayer);
    return mask;
}

// `distance` must be the length of `to` and not zero, since it turns `to` into a unit direction;
// Bend skips targets nearer than 0.001 first.
bool InSight(Vector3 origin, Vector3 to, float distance) {
    Engine::RaycastHit2D hit =
        Engine::Physics2D::Raycast(origin.XY(), (to * (1.0f / distance)).XY(), distance, Blockers());
    return !hit;
}

// The angle from `a` to `b` in degrees, counter-clockwise positive.
float SignedAngle(Vector3 a, Vector3 b) { return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * DEG; }

struct PointerInput {
    bool touchLast = false;
    Engine::Vector2 pointer;
};
Engine::SceneLocal<PointerInput> pointerInput;
}  // namespace

Vector3 Bend(Vector3 origin, Vector3 rawDir, int strength) {
    rawDir.z = 0.0f;
    Vector3 dir = rawDir.Normalized();
    // Also keeps `strength` a valid index into the two tables.
    if (strength <= 0 || strength > 2 || dir.Magnitude() < 0.5f) return dir;
    const float cone = CONE_DEGREES[strength];
    // One degree outside the cone stands for no target found; the check after the loop relies on
    // it.
    float best = cone + 1.0f;
    PlayerAimTargets::ForEach([&](Vector3 target) {
        Vector3 to = target - origin;
        to.z = 0.0f;
        const float distance = to.Magnitude();
        if (distance < 0.001f || distance > RANGE) return;
        const float angle = SignedAngle(dir, to);
        // The angle is compared before the ray is cast, so only a target that would beat the
        // current best costs a ray. On equal angles the earlier target stays.
        if (std::fabs(angle) > cone || std::fabs(angle) >= std::fabs(best)) return;
        if (InSight(origin, to, distance)) best = angle;
    });
    if (std::fabs(best) > cone) return dir;
    // At strength 2 a target 20 degrees off turns the aim by 20 * 0.9 = 18 degrees, leaving 2.
    const float turn = best * BEND_SHARE[strength] / DEG;
    const float c = std::cos(turn), s = std::sin(turn);
    return Vector3{dir.x * c - dir.y * s, dir.x * s + dir.y * c, 0.0f};
}

bool EnemyInLineOfFire(Vector3 origin, Vector3 dir, float range) {
    const GameAssets* a = GameAssets::i();
    dir.z = 0.0f;
    if (a == nullptr || dir.Magnitude() < 0.001f) return false;
    // Enemies join the blocking layers in one cast, so a wall in front of an enemy is hit instead
    // of it.
    const int mask = Blockers() | Engine::Layers::Mask(a->enemyLayer);
    Engine::RaycastHit2D hit = Engine::Physics2D::Raycast(origin.XY(), dir.Normalized().XY(), range, mask);
    return hit && hit.Object() != nullptr && hit.Object()->Layer() == a->enemyLayer;
}

int PointerStrength() {
    PointerInput& input = *pointerInput;
    const Engine::Vector2 pointer = Engine::Input::PointerPosition();
    // A present touch wins over pointer movement. After it lifts, touch stays in force until the
    // pointer moves or its button goes down.
    if (!Engine::Input::Touches().empty()) input.touchLast = true;
    else if (Engine::Input::GetPointerButtonDown(0) || pointer.x != input.pointer.x || pointer.y != input.pointer.y)
        input.touchLast = false;
    // Stored during touches too, so the place where a finger lifted does not count as mouse
    // movement on the next call.
    input.pointer = pointer;
    return input.touchLast ? PlayerSettings::AimAssistTouch() : 0;
}

}  // namespace AimAssist
