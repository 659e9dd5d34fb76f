#pragma once
// The turret's rig: a gun on a fixed base that turns to a point and fires one ray shot from its
// muzzle, stopped by the first thing in the way. A shot sets the "Shoot" trigger of the turret's
// animator when it has one; otherwise the gun shows its shooting sprite for a moment.
//
//   TurretAim                the rotating gun
//     GunEndPointTransform   the muzzle

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "game/animation/rigs/IAimShootAnims.h"

namespace Engine {
class Animator;
class SpriteRenderer;
class Transform;
}  // namespace Engine

class EnemyTurretAimShootAnims : public Engine::Component, public IAimShootAnims {
    ROLLFIRE_COMPONENT(EnemyTurretAimShootAnims)
public:
    static constexpr float SHOOT_SPRITE_SECONDS = 0.05f;

    void OnCreate() override;
    void OnUpdate() override;

    Engine::Event<AimShootEventArgs>& OnShoot() override { return onShoot; }
    void SetAimTarget(Engine::Vector3 targetPosition) override;
    void ShootTarget(Engine::Vector3 targetPosition, std::function<void()> onShootComplete) override;

    Engine::Vector3 GetMuzzlePosition() const;
    float GetAimAngle() const;
    bool IsShowingShot() const { return shotSpriteTime > 0.0f; }

    // Scene data: the gun's sprite while it fires (none: no change).
    Engine::SpriteRef shootingSprite;

private:
    Engine::Event<AimShootEventArgs> onShoot;
    Engine::Transform* turretAimTransform = nullptr;
    Engine::Transform* turretAimGunEndPointTransform = nullptr;
    Engine::Animator* turretAnimator = nullptr;
    Engine::SpriteRenderer* gunRenderer = nullptr;
    Engine::SpriteRef restingSprite;
    float shotSpriteTime = 0.0f;
};
