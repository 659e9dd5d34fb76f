// `rollfire --autoplay` as a user runs it: the bot finishes the level from the main menu on several
// random seeds with nothing logged as an error, its recording replays to the same report, a run that
// stalls or is killed by a fatal signal leaves a capture of its input that replays the same frames,
// and a hand-written input log that lets the player be killed under the challenge setting ends on
// the defeat overlay.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "tests/support/RunProgram.h"

namespace {

using TestSupport::RunResult;

// The bot reaches the star in about 100 s of game time; a run allowed three times that is stuck.
constexpr long FRAME_BUDGET = 300 * 60;

RunResult Rollfire(const std::string& arguments) {
    return TestSupport::RunProgram(std::string(ROLLFIRE_BINARY) + " --headless " + arguments);
}

std::string TempFile(const std::string& name) {
    auto path = std::filesystem::temp_directory_path() / ("rollfire-autoplay-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove(path);
    return path.string();
}

std::string Fixture(const std::string& name) {
    const char* source = std::getenv("ROLLFIRE_SOURCE");
    return std::string(source != nullptr ? source : ".") + "/tests/e2e/autoplay/fixtures/" + name;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

nlohmann::json ReadJson(const std::string& path) {
    std::string text = Read(path);
    nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
    EXPECT_FALSE(data.is_discarded()) << path << " is not JSON";
    return data;
}

const nlohmann::json* FindObject(const nlohmann::json& report, const std::string& path) {
    for (const nlohmann::json& object : report["objects"])
        if (object["path"] == path) return &object;
    return nullptr;
}

class AutoplaySeed : public ::testing::TestWithParam<int> {};

TEST_P(AutoplaySeed, FinishesTheLevel) {
    std::string report = TempFile("seed" + std::to_string(GetParam()) + ".json");
    RunResult run = Rollfire("--autoplay --seed " + std::to_string(GetParam()) + " --frames " +
                             std::to_string(FRAME_BUDGET) + " --report " + report);
    EXPECT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
    nlohmann::json data = ReadJson(report);
    ASSERT_TRUE(data.contains("levelProgress")) << report;
    const nlohmann::json& progress = data["levelProgress"];
    EXPECT_EQ(data["scene"], "GameScene");
    EXPECT_LT(data["frames"].get<long>(), FRAME_BUDGET);
    EXPECT_EQ(progress["goalReached"], true);
    EXPECT_EQ(progress["keys"], nlohmann::json({"Red", "Green", "Blue"}));
    EXPECT_EQ(progress["battles"]["total"], 2);
    EXPECT_EQ(progress["battles"]["ended"], progress["battles"]["total"]);
    EXPECT_EQ(progress["bossDead"], true);
    EXPECT_EQ(progress["milestones"].size(), progress["milestonesTotal"].get<std::size_t>());
    for (const nlohmann::json& line : data["log"]) EXPECT_NE(line["level"], "error") << line["text"];
    EXPECT_FALSE(std::filesystem::exists(report + ".last30s.json")) << "a run without a fault left a capture";
    std::filesystem::remove(report);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplaySeed, ::testing::Values(1, 2, 3, 4, 5),
                         [](const ::testing::TestParamInfo<int>& info) { return "seed" + std::to_string(info.param); });

TEST(AutoplayRecording, ReplaysToTheSameReport) {
    std::string recording = TempFile("recording.json");
    std::string played = TempFile("played.json");
    std::string replayed = TempFile("replayed.json");
    RunResult run = Rollfire("--autoplay --seed 9 --record " + recording + " --report " + played);
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
    RunResult replay = Rollfire("--replay " + recording + " --report " + replayed);
    ASSERT_EQ(replay.exitCode, 0) << replay.output.substr(0, 2000);
    EXPECT_EQ(ReadJson(played)["levelProgress"]["goalReached"], true);
    std::string a = Read(played);
    EXPECT_FALSE(a.empty());
    EXPECT_TRUE(a == Read(replayed)) << "the replayed report differs from the played one";
    for (const std::string& f : {recording, played, replayed}) std::filesystem::remove(f);
}

// A player who only stands in the level makes no progress: after 60 s of game time the run ends
// with a capture of its input beside the report, and the capture replays to the same stall at the
// same frame, with the same capture and the same report (but for the line naming the capture).
TEST(AutoplayCapture, AStallLeavesACaptureThatReplaysTheSameFrames) {
    std::string report = TempFile("stall.json");
    RunResult run = Rollfire("--replay " + Fixture("stand-still.json") + " --report " + report);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("rollfire: stalled: no progress in the level for 60 s of game time"), std::string::npos)
        << run.output;
    const std::string capture = report + ".last30s.json";
    ASSERT_TRUE(std::filesystem::exists(capture)) << run.output;
    nlohmann::json first = ReadJson(report);
    nlohmann::json captured = ReadJson(capture);
    EXPECT_EQ(captured["frames"], first["frames"]);
    EXPECT_EQ(captured["seed"], 3);
    EXPECT_EQ(captured["events"], nlohmann::json::parse(R"([{"click":"playBtn","frame":1},{"click":"continueBtn","frame":15}])"));
    // Stood still from the entrance door's opening at about 4 s: 60 s later, at 20 frames a second.
    EXPECT_GT(first["gameTime"].get<double>(), 60.0);
    EXPECT_LT(first["gameTime"].get<double>(), 70.0);
    bool named = false;
    for (const nlohmann::json& line : first["log"]) named = named || line["text"] == "Input capture (stall): " + capture;
    EXPECT_TRUE(named);

    std::string again = TempFile("stall-again.json");
    RunResult replay = Rollfire("--replay " + capture + " --report " + again);
    EXPECT_EQ(replay.exitCode, 1) << replay.output;
    EXPECT_EQ(Read(again + ".last30s.json"), Read(capture));
    nlohmann::json second = ReadJson(again);
    for (nlohmann::json* r : {&first, &second})
        for (nlohmann::json& line : (*r)["log"])
            if (line["text"].get<std::string>().rfind("Input capture (stall): ", 0) == 0) line["text"] = "capture";
    EXPECT_TRUE(first == second) << "the replayed capture ends elsewhere";
    for (const std::string& f : {report, capture, again, again + ".last30s.json"}) std::filesystem::remove(f);
}

// A fatal signal in the middle of the level: the handler writes the input kept so far, names the
// file on stderr, and the process still dies of the signal. The capture is a replay `--replay`
// takes, starting with the bot's press of the menu's play button.
TEST(AutoplayCapture, AFatalSignalLeavesACapture) {
    std::string report = TempFile("crash.json");
    std::string log = TempFile("crash.log");
    const std::string capture = report + ".last30s.json";
    RunResult run = TestSupport::RunProgram(
        "{ " + std::string(ROLLFIRE_BINARY) + " --headless --autoplay --report " + report + " --log-file " + log +
        " & pid=$!; for i in $(seq 600); do grep -q 'Level progress:' " + log +
        " 2>/dev/null && break; sleep 0.1; done; kill -SEGV $pid; wait $pid; echo exit=$?; }");
    EXPECT_NE(run.output.find("rollfire: fatal signal 11: the run's input is in " + capture), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("exit=139"), std::string::npos) << run.output;
    ASSERT_TRUE(std::filesystem::exists(capture));
    nlohmann::json captured = ReadJson(capture);
    ASSERT_TRUE(captured["events"].is_array());
    ASSERT_GE(captured["events"].size(), 3u);
    EXPECT_EQ(captured["events"][1], nlohmann::json::parse(R"({"button":0,"down":true,"frame":1})"));
    EXPECT_EQ(captured["fromStart"], true);
    EXPECT_FALSE(std::filesystem::exists(report)) << "a killed run wrote its report";
    RunResult replay = Rollfire("--replay " + capture);
    EXPECT_EQ(replay.exitCode, 0) << replay.output.substr(0, 2000);
    for (const std::string& f : {capture, log}) std::filesystem::remove(f);
}

// Under the challenge setting the gunmen of the corridor kill a player who walks in and stands:
// the player falls and the defeat overlay with its restart button shows.
TEST(AutoplayDefeat, AHandWrittenLogThatGetsThePlayerKilledEndsOnTheDefeatOverlay) {
    auto data = std::filesystem::temp_directory_path() / ("rollfire-autoplay-data-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    std::ofstream(data / "settings.json") << R"({"challenge": 1})";
    std::string report = TempFile("defeat.json");
    RunResult run = TestSupport::RunProgram("ROLLFIRE_DATA_DIR=" + data.string() + " " + std::string(ROLLFIRE_BINARY) +
                                            " --headless --replay " + Fixture("fall-in-the-corridor.json") +
                                            " --report " + report);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json result = ReadJson(report);
    const nlohmann::json* overlay = FindObject(result, "/Canvas/DefeatOverlay");
    const nlohmann::json* restart = FindObject(result, "/Canvas/DefeatOverlay/restartBtn");
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(restart, nullptr);
    EXPECT_EQ((*overlay)["active"], true);
    EXPECT_EQ((*restart)["active"], true);
    EXPECT_EQ(result["levelProgress"]["deaths"], 1);
    EXPECT_EQ(result["levelProgress"]["goalReached"], false);
    bool fallen = false;
    for (const nlohmann::json& component : (*FindObject(result, "/Player"))["components"])
        fallen = fallen || (component["type"] == "PlayerFall" && component["state"]["fallen"] == true);
    EXPECT_TRUE(fallen);

    // Without the setting the same log leaves the player standing at 0 health, the overlay hidden.
    std::filesystem::remove(data / "settings.json");
    run = TestSupport::RunProgram("ROLLFIRE_DATA_DIR=" + data.string() + " " + std::string(ROLLFIRE_BINARY) +
                                  " --headless --replay " + Fixture("fall-in-the-corridor.json") + " --report " + report);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    result = ReadJson(report);
    ASSERT_NE(FindObject(result, "/Canvas/DefeatOverlay"), nullptr);
    EXPECT_EQ((*FindObject(result, "/Canvas/DefeatOverlay"))["active"], false);
    std::filesystem::remove(report);
    std::filesystem::remove_all(data);
}

}  // namespace
