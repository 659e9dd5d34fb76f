#pragma once
// The "PlayerTestRoom" scene, headless, driven by input scripts through the real input path; the
// script's world points go through the main camera as they would on screen.

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/player/Player.h"
#include "game/player/PlayerAim.h"
#include "game/player/PlayerDodgeRoll.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerMovementHandler.h"
#include "game/player/PlayerSwapAimNormal.h"
#include "tests/support/ScriptedScene.h"

class PlayerRoom : public TestSupport::ScriptedScene {
protected:
    void SetUp() override;

    // Puts the player at a point now (body and transform).
    void Teleport(float x, float y);
    // Puts the player on the named object and runs two frames (the trigger contact and its
    // effects); returns the object (still readable this frame) or none when there is no such object.
    Engine::SceneObject* StepOnto(const char* objectName);
    float X() const;
    float Y() const;

    Player& P() const { return *Player::Instance(); }
    PlayerMain& Main() const { return *P().Owner().GetComponent<PlayerMain>(); }
    PlayerAim& Aim() const { return *P().Owner().GetComponent<PlayerAim>(); }
    PlayerDodgeRoll& Roll() const { return *Main().GetPlayerDodgeRoll(); }
    PlayerMovementHandler& Movement() const { return *Main().GetPlayerMovementHandler(); }
    PlayerSwapAimNormal& Swap() const { return *Main().GetPlayerSwapAimNormal(); }

    // Game times of the shots fired, recorded from the rig switcher's event.
    std::vector<float> shots;
};
