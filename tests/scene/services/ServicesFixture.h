#pragma once
// A headless game session with its own application data folder (settings, saves), so that stored
// consent and "remove ads" are this test's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/AppData.h"
#include "engine/platform/Settings.h"
#include "tests/support/GameSession.h"

namespace TestSupport {

class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "rollfire-services-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dataFolder = pattern;
        previousFolder = Engine::AppData::Folder();
        Engine::AppData::SetFolder(dataFolder);
        Engine::Settings::Reload();
    }
    void TearDown() override {
        Engine::AppData::SetFolder(previousFolder);
        Engine::Settings::Reload();
        std::filesystem::remove_all(dataFolder);
    }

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

    std::string dataFolder;
    std::string previousFolder;
    std::unique_ptr<GameSession> session = std::make_unique<GameSession>();
};

}  // namespace TestSupport
