/*
 * Turns the joystick reading into a walking velocity and the matching animation calls. The frame
 * update settles the direction and the physics update applies it to the body held by PlayerMain.
 */
#include "game/player/PlayerMovementHandler.h"

#include "engine/scene/SceneObject.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerSwapAimNormal.h"

void PlayerMovementHandler::OnCreate() { playerMain = Owner().GetComponent<PlayerMain>(); }

void PlayerMovementHandler::OnUpdate() {
    moveDir = {movement.x, movement.y, 0.0f};
    PlayerSwapAimNormal* swap = playerMain->GetPlayerSwapAimNormal();
    if (moveDir.x == 0.0f && moveDir.y == 0.0f) {
        if (swap != nullptr) swap->PlayIdleAnim();
    } else {
        // Kept only for a non-zero direction, so a roll started from standing still has the last
        // walked one to use.
        lastMoveDir = moveDir;
        if (swap != nullptr) swap->PlayMoveAnim(moveDir);
    }
    if (Engine::Joystick* joystick = _joystick.Get()) movement = {joystick->Horizontal(), joystick->Vertical()};
    else movement = {};
}

void PlayerMovementHandler::OnFixedUpdate() {
    if (Engine::Rigidbody2D* body = playerMain->GetPlayerRigidbody2D())
        body->SetVelocity({moveDir.x * SPEED, moveDir.y * SPEED});
}

void PlayerMovementHandler::Disable() {
    SetEnabled(false);
    // Otherwise the body could keep the last walking velocity.
    if (Engine::Rigidbody2D* body = playerMain->GetPlayerRigidbody2D()) body->SetVelocity({0.0f, 0.0f});
}
