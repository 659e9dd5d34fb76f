#pragma once
// "GameScene" past its controls overlay, headless, driven by input scripts through the real input
// path (the scripted controller: gamepad, key and focus events), with the shots fired recorded.

#include <string>
#include <vector>

#include "game/player/Player.h"
#include "game/player/PlayerAim.h"
#include "game/player/PlayerDodgeRoll.h"
#include "game/player/PlayerMain.h"
#include "tests/support/ScriptedScene.h"

class LevelScene : public TestSupport::ScriptedScene {
protected:
    void SetUp() override;

    Player& P() const { return *Player::Instance(); }
    PlayerAim& Aim() const { return *P().Owner().GetComponent<PlayerAim>(); }
    PlayerDodgeRoll& Roll() const { return *P().Owner().GetComponent<PlayerDodgeRoll>(); }
    Engine::Vector2 Velocity() const;
    // The angle of the player's aim light, in degrees within (−180, 180].
    float AimAngle() const;
    bool OverlayShown() const;

    // Game times of the shots fired.
    std::vector<float> shots;
};
