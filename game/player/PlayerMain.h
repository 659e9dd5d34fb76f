#pragma once
// The hub of the player object: the other player components and its 2D rigid body, taken from the
// same object at creation.

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

class Player;
class PlayerSwapAimNormal;
class PlayerMovementHandler;
class PlayerDodgeRoll;

class PlayerMain : public Engine::Component {
    ROLLFIRE_COMPONENT(PlayerMain)
public:
    void OnCreate() override;

    Player* GetPlayer() const { return player; }
    PlayerSwapAimNormal* GetPlayerSwapAimNormal() const { return playerSwapAimNormal; }
    PlayerMovementHandler* GetPlayerMovementHandler() const { return playerMovementHandler; }
    PlayerDodgeRoll* GetPlayerDodgeRoll() const { return playerDodgeRoll; }
    Engine::Rigidbody2D* GetPlayerRigidbody2D() const { return playerRigidbody2D; }

private:
    Player* player = nullptr;
    PlayerSwapAimNormal* playerSwapAimNormal = nullptr;
    PlayerMovementHandler* playerMovementHandler = nullptr;
    PlayerDodgeRoll* playerDodgeRoll = nullptr;
    Engine::Rigidbody2D* playerRigidbody2D = nullptr;
};
