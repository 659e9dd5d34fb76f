// The game executable as a user runs it: exit codes, one-line errors, the run report.

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct RunResult {
    int exitCode;
    std::string output;  // stdout and stderr
};

RunResult Rollfire(const std::string& arguments) {
    std::string command = std::string(ROLLFIRE_BINARY) + " --headless " + arguments + " 2>&1";
    RunResult run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) run.output += buffer.data();
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string TempFile(const std::string& name, const std::string& text = "") {
    auto path = std::filesystem::temp_directory_path() / ("rollfire-cli-" + std::to_string(::getpid()) + "-" + name);
    if (!text.empty()) std::ofstream(path) << text;
    return path.string();
}

TEST(CommandLine, ReportsTheRunAsJson) {
    std::string report = TempFile("report.json");
    RunResult run = Rollfire("--scene MainMenu --frames 5 --seed 3 --report " + report);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json data = nlohmann::json::parse(std::ifstream(report));
    EXPECT_EQ(data["scene"], "MainMenu");
    EXPECT_EQ(data["frames"], 5);
    EXPECT_EQ(data["timeScale"], 1.0);
    EXPECT_NEAR(data["gameTime"].get<double>(), 5.0 / 60.0, 1e-4);
    bool sawButton = false;
    for (const auto& object : data["objects"]) {
        if (object["path"] != "/Canvas/playBtn") continue;
        sawButton = true;
        EXPECT_TRUE(object["active"].get<bool>());
        EXPECT_EQ(object["position"].size(), 3u);
        bool hasButtonUi = false;
        for (const auto& c : object["components"]) hasButtonUi = hasButtonUi || c["type"] == "Button_UI";
        EXPECT_TRUE(hasButtonUi);
    }
    EXPECT_TRUE(sawButton);
    bool loggedLoad = false;
    for (const auto& line : data["log"]) loggedLoad = loggedLoad || line["text"] == "Scene loaded: MainMenu";
    EXPECT_TRUE(loggedLoad);
    std::filesystem::remove(report);
}

TEST(CommandLine, AnInputScriptPlaysThroughTheMenuIntoTheLevel) {
    std::string script = TempFile("input.json", R"({"events": [{"frame": 3, "click": "playBtn"}, {"frame": 40, "click": "continueBtn"}]})");
    std::string report = TempFile("flow.json");
    RunResult run = Rollfire("--frames 60 --input " + script + " --report " + report);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json data = nlohmann::json::parse(std::ifstream(report));
    EXPECT_EQ(data["scene"], "GameScene");
    EXPECT_EQ(data["timeScale"], 1.0) << "continueBtn resumed the level";
    std::filesystem::remove(script);
    std::filesystem::remove(report);
}

TEST(CommandLine, BadDataEndsWithOneLineAndExitCodeTwo) {
    struct Case {
        std::string arguments;
        std::string fragment;
    };
    std::string malformed = TempFile("malformed.json", "{\"objects\": [ {\"name\": \"A\", ");
    std::string missingRef = TempFile("missing-ref.json",
        R"({"objects": [{"name": "Canvas", "components": [{"type": "PuuoButton", "puuo": {"ref": "/Nowhere"}}]}]})");
    std::string badScript = TempFile("bad-input.json", R"({"events": [{"frame": 1, "key": "NoSuchKey", "down": true}]})");
    const Case cases[] = {
        {"--scene-file " + malformed, "not valid JSON"},
        {"--scene-file " + missingRef, "object '/Canvas', component 'PuuoButton', field 'puuo': no object at '/Nowhere'"},
        {"--scene NoSuchScene", "scenes/NoSuchScene.json: scene file not found"},
        {"--scene-index 99", "build index 99 is not in the build list"},
        {"--scene MainMenu --input " + badScript, "event 0: unknown key"},
        {"--scene MainMenu --scene-index 1", "give only one of"},
    };
    for (const Case& c : cases) {
        RunResult run = Rollfire(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.fragment), std::string::npos) << run.output;
        std::size_t reasonLines = 0;
        for (std::size_t at = run.output.find("rollfire: "); at != std::string::npos; at = run.output.find("rollfire: ", at + 1))
            ++reasonLines;
        EXPECT_EQ(reasonLines, 1u) << run.output;
    }
    for (const std::string& f : {malformed, missingRef, badScript}) std::filesystem::remove(f);
}

}  // namespace
