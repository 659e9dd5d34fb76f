// The checkpoint survives the process: the game is played to its first opened doors and quit, then
// started again and continued from the main menu; a spoilt checkpoint file starts the level fresh.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/support/RunProgram.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

class CheckpointRestart : public ::testing::Test {
protected:
    CheckpointRestart() : folder(fs::temp_directory_path() / ("rollfire_checkpoint_" + std::to_string(::getpid()))) {
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
    }
    ~CheckpointRestart() override { fs::remove_all(folder); }

    // Runs the game from its start scene with `events`; the report, parsed.
    Json Run(const std::string& name, const std::string& events, int frames, std::string& output) {
        const fs::path script = folder / (name + ".json");
        const fs::path report = folder / (name + "-report.json");
        std::ofstream(script) << "{\"events\": " << events << "}";
        TestSupport::RunResult result = TestSupport::RunProgram(
            "ROLLFIRE_DATA_DIR=" + (folder / "data").string() + " " ROLLFIRE_BINARY " --headless --frames " +
            std::to_string(frames) + " --input " + script.string() + " --report " + report.string());
        output = result.output;
        EXPECT_EQ(result.exitCode, 0) << result.output;
        std::ifstream in(report);
        Json parsed = Json::parse(in, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded());
        return parsed;
    }
    Json Checkpoint() const {
        std::ifstream in(folder / "data" / "Saves" / "checkpoint.txt");
        std::stringstream text;
        text << in.rdbuf();
        return Json::parse(text.str(), nullptr, false);
    }
    static const Json* State(const Json& report, const std::string& path, const std::string& type) {
        for (const Json& object : report["objects"])
            if (object["path"] == path)
                for (const Json& component : object["components"])
                    if (component["type"] == type) return &component["state"];
        return nullptr;
    }

    fs::path folder;
};

// Menu "Play", the controls overlay's continue, then walking right through the opening doors.
constexpr const char* FIRST_RUN = R"([{"frame": 5, "click": "playBtn"}, {"frame": 60, "click": "continueBtn"},
    {"frame": 70, "joystick": [1.0, 0.0]}, {"frame": 380, "joystick": null}])";
// The menu's "Continue", the overlay's continue, and a look half a second into the level (a fresh
// level still has its first doors shut then).
constexpr const char* SECOND_RUN = R"([{"frame": 5, "click": "continueBtn"}, {"frame": 60, "click": "continueBtn"}])";
constexpr int SECOND_FRAMES = 95;

TEST_F(CheckpointRestart, TheLevelContinuesFromTheLastOpenedDoorAfterARestart) {
    std::string output;
    Json first = Run("first", FIRST_RUN, 420, output);
    EXPECT_NE(output.find("Checkpoint saved"), std::string::npos) << output;
    Json saved = Checkpoint();
    ASSERT_TRUE(saved.is_object()) << "the checkpoint file";
    const float savedX = saved["player"]["position"][0].get<float>();
    EXPECT_GT(savedX, 90.0f) << "the player had walked from the start (x 65) when the entrance door opened";
    EXPECT_EQ(saved["doors"]["/Level/Doors/Entrance door"], true);

    Json second = Run("second", SECOND_RUN, SECOND_FRAMES, output);
    EXPECT_NE(output.find("Checkpoint restored"), std::string::npos) << output;
    const Json* checkpoint = State(second, "/GameHandler", "LevelCheckpoint");
    ASSERT_NE(checkpoint, nullptr);
    EXPECT_EQ((*checkpoint)["resumed"], true);
    const Json* player = State(second, "/Player", "Player");
    ASSERT_NE(player, nullptr);
    EXPECT_NEAR((*player)["position"][0].get<float>(), savedX, 2.0f);
    EXPECT_NEAR((*player)["position"][1].get<float>(), saved["player"]["position"][1].get<float>(), 2.0f);
    for (const char* door : {"/Level/Doors/Start door", "/Level/Doors/Entrance door"}) {
        const Json* state = State(second, door, "DoorAnims");
        ASSERT_NE(state, nullptr) << door;
        EXPECT_EQ((*state)["open"], true) << door;
    }
}

TEST_F(CheckpointRestart, ASpoiltCheckpointFileIsRefusedAndTheLevelStartsFresh) {
    fs::create_directories(folder / "data" / "Saves");
    std::ofstream(folder / "data" / "Saves" / "checkpoint.txt") << "{\"format\": 1, \"map\": \"levels/Level1.tmj\"";
    std::string output;
    Json run = Run("spoilt", SECOND_RUN, SECOND_FRAMES, output);
    EXPECT_NE(output.find("Checkpoint refused: not a JSON object; the level starts fresh"), std::string::npos)
        << output;
    // The menu offers no "Continue" for it: the click lands on nothing and the menu stays.
    EXPECT_EQ(output.find("Scene loaded: GameScene"), std::string::npos) << output;
    EXPECT_EQ(run["scene"], "MainMenu");
}

}  // namespace
