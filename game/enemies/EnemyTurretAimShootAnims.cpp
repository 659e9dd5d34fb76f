/*
 * Turns the gun child toward a point and resolves a shot as a single ray cast at the moment it is
 * asked for. ShootTarget aims first, casts from the muzzle to the target, and hands the end point
 * and the object hit to the onShoot subscribers; no damage is dealt here. The child transforms and
 * the animator are looked up once in OnCreate and may be missing, so each use is guarded against
 * null.
 */
#include "game/enemies/EnemyTurretAimShootAnims.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/EnemyRayMasks.h"
#include "game/kit/UtilsClass.h"

using Engine::Vector3;
using Quillfen::Utils::UtilsClass;

void EnemyTurretAimShootAnims::OnCreate() {
    turretAimTransform = GetTransform().Find("TurretAim");
    if (turretAimTransform != nullptr) turretAimGunEndPointTransform = turretAimTransform->Find("GunEndPointTransform");
    turretAnimator = Owner().GetComponentInChildren<Engine::Animator>(true);
}

void EnemyTurretAimShootAnims::SetAimTarget(Vector3 targetPosition) {
    if (turretAimTransform == nullptr) return;
    turretAimTransform->SetAngle(UtilsClass::GetAngleFromVectorFloat(targetPosition - GetTransform().Position()));
}

Vector3 EnemyTurretAimShootAnims::GetMuzzlePosition() const {
    if (turretAimGunEndPointTransform != nullptr) return turretAimGunEndPointTransform->Position();
    return GetTransform().Position();
}

float EnemyTurretAimShootAnims::GetAimAngle() const {
    return turretAimTransform != nullptr ? turretAimTransform->Angle() : 0.0f;
}

void EnemyTurretAimShootAnims::ShootTarget(Vector3 targetPosition, std::function<void()> onShootComplete) {
    // The gun turns before the muzzle is read, because the muzzle is its child and moves with it.
    SetAimTarget(targetPosition);
    const Vector3 muzzle = GetMuzzlePosition();
    const Vector3 dir = (targetPosition - muzzle).Normalized();
    Engine::RaycastHit2D hit = Engine::Physics2D::Raycast(muzzle.XY(), dir.XY(), Vector3::Distance(muzzle, targetPosition),
                                                          EnemyRayMasks::Sight());
    AimShootEventArgs args;
    args.gunEndPointPosition = muzzle;
    if (hit) {
        // The end point goes one unit past the hit along the shot: muzzle (0,0), target (10,0) and
        // a wall at x = 6 give (7,0).
        args.shootPosition = Vector3{hit.point.x, hit.point.y, 0.0f} + dir;
        args.hitObject = &hit.collider->Owner();
    } else {
        args.shootPosition = targetPosition;
    }
    if (turretAnimator != nullptr) turretAnimator->SetTrigger("Shoot");
    if (onShoot.HasSubscribers()) onShoot.Raise(this, args);
    if (onShootComplete) onShootComplete();
}
