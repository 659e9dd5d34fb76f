/*
 * Runs the dodge roll as a two-state machine: the frame update starts a roll, decays its speed and
 * ends it, while the physics update turns speed and direction into velocity. Walking is disabled
 * for the duration because PlayerMovementHandler writes the same body's velocity. The end of a
 * roll undoes what its start did, enabling walking again and restoring the weapon's rig.
 */
#include "game/player/PlayerDodgeRoll.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/player/GameplayInput.h"
#include "game/player/Player.h"
#include "game/player/PlayerActions.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerMovementHandler.h"
#include "game/player/PlayerSwapAimNormal.h"

void PlayerDodgeRoll::OnCreate() {
    playerMain = Owner().GetComponent<PlayerMain>();
    state = State::Normal;
}

void PlayerDodgeRoll::OnUpdate() {
    if (state == State::Rolling) {
        // At 60 frames per second each frame keeps about 0.917 of the speed: 250, 229, 210 and so
        // on, falling below 50 after 19 frames.
        rollSpeed += rollSpeed * -ROLL_DECAY * Engine::Time::DeltaTime();
        if (rollSpeed < ROLL_END_SPEED) {
            state = State::Normal;
            if (PlayerMovementHandler* movement = playerMain->GetPlayerMovementHandler()) movement->Enable();
            if (PlayerSwapAimNormal* swap = playerMain->GetPlayerSwapAimNormal()) swap->SetWeapon();
        }
    } else if (GameplayInputActive() && PlayerActions::Pressed(PlayerSettings::Action::Roll)) {
        rolPlayer();
    }
}

void PlayerDodgeRoll::OnFixedUpdate() {
    if (state != State::Rolling) return;
    if (Engine::Rigidbody2D* body = playerMain->GetPlayerRigidbody2D())
        body->SetVelocity({rollDir.x * rollSpeed, rollDir.y * rollSpeed});
}

void PlayerDodgeRoll::rolPlayer() {
    PlayerMovementHandler* movement = playerMain->GetPlayerMovementHandler();
    rollDir = movement != nullptr ? movement->GetLastMoveDir() : Engine::Vector3{};
    rollSpeed = ROLL_SPEED;
    state = State::Rolling;
    if (movement != nullptr) movement->Disable();
    if (PlayerSwapAimNormal* swap = playerMain->GetPlayerSwapAimNormal()) swap->PlayDodgeAnimation(rollDir);
    if (Player* player = playerMain->GetPlayer()) player->Dodged();
}
