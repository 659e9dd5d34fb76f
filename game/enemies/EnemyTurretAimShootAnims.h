#pragma once
// The turret's rig: a gun on a fixed base that turns to a point and fires one ray shot from its
// muzzle, stopped by the first thing in the way.
//
//   TurretAim                the rotating gun
//     GunEndPointTransform   the muzzle

#include "engine/scene/Component.h"
#include "game/animation/rigs/IAimShootAnims.h"

namespace Engine {
class Animator;
class Transform;
}  // namespace Engine

class EnemyTurretAimShootAnims : public Engine::Component, public IAimShootAnims {
    ROLLFIRE_COMPONENT(EnemyTurretAimShootAnims)
public:
    void OnCreate() override;

    Engine::Event<AimShootEventArgs>& OnShoot() override { return onShoot; }
    void SetAimTarget(Engine::Vector3 targetPosition) override;
    void ShootTarget(Engine::Vector3 targetPosition, std::function<void()> onShootComplete) override;

    Engine::Vector3 GetMuzzlePosition() const;
    float GetAimAngle() const;

private:
    Engine::Event<AimShootEventArgs> onShoot;
    Engine::Transform* turretAimTransform = nullptr;
    Engine::Transform* turretAimGunEndPointTransform = nullptr;
    Engine::Animator* turretAnimator = nullptr;
};
