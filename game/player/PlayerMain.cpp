/*
 * Looks up the player's components on its own object once and keeps raw pointers to them, which
 * the other components fetch through the getters and test for null before use.
 */
#include "game/player/PlayerMain.h"

#include "engine/scene/SceneObject.h"
#include "game/player/Player.h"
#include "game/player/PlayerDodgeRoll.h"
#include "game/player/PlayerMovementHandler.h"
#include "game/player/PlayerSwapAimNormal.h"

void PlayerMain::OnCreate() {
    Engine::SceneObject& owner = Owner();
    player = owner.GetComponent<Player>();
    playerSwapAimNormal = owner.GetComponent<PlayerSwapAimNormal>();
    playerMovementHandler = owner.GetComponent<PlayerMovementHandler>();
    playerDodgeRoll = owner.GetComponent<PlayerDodgeRoll>();
    playerRigidbody2D = owner.GetComponent<Engine::Rigidbody2D>();
}
