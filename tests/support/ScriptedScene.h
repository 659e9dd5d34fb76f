#pragma once
// A scene-test fixture over a headless GameSession whose frames are driven by an input script, with
// the script's world points going through the main camera as they would on screen.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputScript.h"
#include "tests/support/GameSession.h"

namespace TestSupport {

class ScriptedScene : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;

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

    GameSession session;
    Engine::InputScript script;
    long scriptFrame = 0;
};

}  // namespace TestSupport
