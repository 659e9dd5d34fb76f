#pragma once
// Walking: reads the on-screen joystick, drives the rigid body's velocity every physics step with
// the reading of the previous frame (walking lags the joystick by one frame), remembers the last
// direction walked and tells the rig switcher whether to walk or stand.

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Joystick.h"

class PlayerMain;

class PlayerMovementHandler : public Engine::Component {
    ROLLFIRE_COMPONENT(PlayerMovementHandler)
public:
    static constexpr float SPEED = 50.0f;

    void OnCreate() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

    void Enable() { SetEnabled(true); }
    // Stops walking now: the component is disabled and the velocity zeroed.
    void Disable();
    Engine::Vector3 GetLastMoveDir() const { return lastMoveDir; }
    Engine::Vector3 GetMoveDir() const { return moveDir; }

    // Scene data: the on-screen joystick.
    Engine::Ref<Engine::Joystick> _joystick;

private:
    Engine::Vector2 movement;
    PlayerMain* playerMain = nullptr;
    Engine::Vector3 moveDir;
    Engine::Vector3 lastMoveDir;
};
