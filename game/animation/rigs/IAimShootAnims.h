#pragma once
// The aiming and shooting side of a rig: turn the weapon to a point, fire one shot at it.

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

// One shot: the muzzle's world position, where the shot ends and what it hit (or none).
struct AimShootEventArgs {
    Engine::Vector3 gunEndPointPosition;
    Engine::Vector3 shootPosition;
    Engine::Ref<Engine::SceneObject> hitObject;
};

class IAimShootAnims {
public:
    virtual ~IAimShootAnims() = default;
    virtual Engine::Event<AimShootEventArgs>& OnShoot() = 0;
    virtual void SetAimTarget(Engine::Vector3 targetPosition) = 0;
    virtual void ShootTarget(Engine::Vector3 targetPosition, std::function<void()> onShootComplete) = 0;
};
