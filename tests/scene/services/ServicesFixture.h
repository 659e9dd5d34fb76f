#pragma once
// A headless game session with its own application data folder (settings, saves), so that stored
// consent and "remove ads" are this test's own.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/scene/services/ScopedDataFolder.h"
#include "tests/support/GameSession.h"

namespace TestSupport {

class ServicesFixture : public ::testing::Test {
protected:
    // A new run of the game (the same data folder): what a player sees after restarting it.
    void Restart() {
        session.reset();
        session = std::make_unique<GameSession>();
    }

    // Runs frames until `done` or `limit` frames; true when done.
    bool FramesUntil(const std::function<bool()>& done, int limit, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            session->Frames(1, dt);
        }
        return done();
    }

    ScopedDataFolder dataFolder;
    std::unique_ptr<GameSession> session = std::make_unique<GameSession>();
};

}  // namespace TestSupport
