#pragma once
// A side-view platformer controller on a dynamic rigid body: its own gravity (the physics world has
// none), A/D or the arrow keys (or the joystick) to run, Space, W or Up to jump while a ray down
// from its centre finds a wall-layer collider within groundCheckDistance under its feet. A jump pressed just before landing is kept for
// JUMP_BUFFER seconds.

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Component.h"

namespace Engine {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace Engine

namespace Samples {

class PlatformerController : public Engine::Component {
    ROLLFIRE_COMPONENT(PlatformerController)
public:
    static constexpr float JUMP_BUFFER = 0.12f;

    // Scene data.
    float moveSpeed = 45.0f;
    float jumpSpeed = 110.0f;
    float gravity = 170.0f;
    float maxFallSpeed = 150.0f;
    float feetOffset = 3.2f;  // from the object's origin down to the bottom of its collider
    float groundCheckDistance = 1.0f;  // more than the physics skin between resting shapes

    void OnCreate() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void WriteReport(nlohmann::json& out) const override;

    bool IsGrounded() const { return grounded; }
    int Jumps() const { return jumps; }
    int Landings() const { return landings; }

    static void Register();

private:
    bool CheckGround() const;

    Engine::Rigidbody2D* body = nullptr;
    Engine::SpriteRenderer* sprite = nullptr;
    float run = 0.0f;
    float jumpRequest = 0.0f;  // seconds left of a buffered jump press
    bool grounded = false;
    int jumps = 0;
    int landings = 0;
    float highestY = 0.0f;
};

}  // namespace Samples
