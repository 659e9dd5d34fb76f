#pragma once
// The "PlayerTestRoom" scene, headless, driven by input scripts through the real input path; the
// script's world points go through the main camera as they would on screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/scene/SceneObject.h"
#include "game/player/Player.h"
#include "game/player/PlayerAim.h"
#include "game/player/PlayerDodgeRoll.h"
#include "game/player/PlayerMain.h"
#include "game/player/PlayerMovementHandler.h"
#include "game/player/PlayerSwapAimNormal.h"
#include "tests/support/GameSession.h"

class PlayerRoom : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    void SetUp() override;

    // Replaces the script; its frame numbers count from the next frame run (0).
    void Script(const std::string& eventsJson);
    void Run(int frames, float dt = DT);
    // Runs until `done` or `limit` frames; returns the frames run.
    template <typename F>
    int RunUntil(F done, int limit, float dt = DT) {
        int n = 0;
        while (!done() && n < limit) {
            Run(1, dt);
            ++n;
        }
        return n;
    }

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

    TestSupport::GameSession session;
    Engine::InputScript script;
    long scriptFrame = 0;
    // Game times of the shots fired, recorded from the rig switcher's event.
    std::vector<float> shots;
};
