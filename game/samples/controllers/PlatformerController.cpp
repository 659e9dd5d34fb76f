/*
 * Turns the keys into a run value and a jump timer once per frame, then uses both in the fixed
 * step, where the body's velocity is read, changed and written back. The timer carries a key press
 * over to the next physics step. The ground state found in one step is kept for the next, which is
 * how a landing is told from standing.
 */
#include "game/samples/controllers/PlatformerController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

namespace Samples {

using Engine::Input;
using Engine::KeyCode;

void PlatformerController::Register() {
    Engine::ComponentRegistry::Register<PlatformerController>()
        .Field("moveSpeed", &PlatformerController::moveSpeed)
        .Field("jumpSpeed", &PlatformerController::jumpSpeed)
        .Field("gravity", &PlatformerController::gravity)
        .Field("maxFallSpeed", &PlatformerController::maxFallSpeed)
        .Field("feetOffset", &PlatformerController::feetOffset)
        .Field("groundCheckDistance", &PlatformerController::groundCheckDistance);
}

void PlatformerController::OnCreate() {
    body = Owner().GetComponent<Engine::Rigidbody2D>();
    if (body == nullptr) Engine::Log::Error("PlatformerController on " + Owner().Path() + ": no Rigidbody2D; the controller does nothing");
    // Starts at the spawn height, since from 0 a body that stays below zero would report a height
    // it never reached.
    highestY = GetTransform().Position().y;
    sprite = Owner().GetComponentInChildren<Engine::SpriteRenderer>();
}

void PlatformerController::OnUpdate() {
    float axis = 0.0f;
    if (Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::Left)) axis -= 1.0f;
    if (Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::Right)) axis += 1.0f;
    if (auto joystick = Input::ScriptedJoystick()) axis += joystick->x;
    // Keys and joystick add up: D with the stick fully right gives 2, cut to 1. Opposite keys
    // cancel to 0, which leaves the sprite's flip as it was.
    run = std::clamp(axis, -1.0f, 1.0f);
    if (sprite != nullptr && run != 0.0f) sprite->flipX = run < 0.0f;  // the drawing faces right
    if (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::W) || Input::GetKeyDown(KeyCode::Up)) jumpRequest = JUMP_BUFFER;
    else jumpRequest = std::max(0.0f, jumpRequest - Engine::Time::DeltaTime());
    highestY = std::max(highestY, GetTransform().Position().y);
}

// With the default values the ray is 3.2 + 1.0 = 4.2 units long, so a floor up to 1 unit below the
// feet counts as ground.
bool PlatformerController::CheckGround() const {
    Engine::Vector3 at = GetTransform().Position();
    // From the centre, so that a body resting a little into the floor still finds it; the mask keeps
    // the body's own collider (not a wall) out of the ray.
    return static_cast<bool>(Engine::Physics2D::Raycast({at.x, at.y}, {0, -1}, feetOffset + groundCheckDistance,
                                                        Engine::Layers::Mask(Engine::Layers::NameToLayer("Wall"))));
}

void PlatformerController::OnFixedUpdate() {
    if (body == nullptr) return;
    float dt = Engine::Time::FixedDeltaTime();
    bool wasGrounded = grounded;
    grounded = CheckGround();
    Engine::Vector2 velocity = body->Velocity();
    // Just after a jump the ray can still reach the floor; the velocity test keeps that from
    // counting as a landing.
    if (grounded && !wasGrounded && velocity.y <= 0.0f) ++landings;
    velocity.x = run * moveSpeed;
    // Gravity always pulls; the floor's contact holds the body up.
    velocity.y = std::max(velocity.y - gravity * dt, -maxFallSpeed);
    // The jump speed replaces the vertical speed, so this step's gravity does not shorten the
    // jump. Emptying the timer keeps one press from jumping twice.
    if (grounded && jumpRequest > 0.0f) {
        velocity.y = jumpSpeed;
        jumpRequest = 0.0f;
        grounded = false;
        ++jumps;
    }
    body->SetVelocity(velocity);
}

void PlatformerController::WriteReport(nlohmann::json& out) const {
    Engine::Vector3 at = GetTransform().Position();
    out["position"] = {at.x, at.y};
    out["grounded"] = grounded;
    out["jumps"] = jumps;
    out["landings"] = landings;
    out["highestY"] = highestY;
}

}  // namespace Samples
