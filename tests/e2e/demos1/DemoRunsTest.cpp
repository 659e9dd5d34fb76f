// Each kit demo run by the game executable as a player would: headless, driven by its input script
// (scripts/<Scene>.json), and checked on the run report's state of the demo's component.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "tests/support/RunProgram.h"

namespace {

using nlohmann::json;

// The state the report gives the component `type` on the object at `path`; null when missing.
json StateOf(const json& report, const std::string& path, const std::string& type) {
    for (const json& object : report["objects"]) {
        if (object.value("path", "") != path) continue;
        for (const json& c : object["components"])
            if (c.value("type", "") == type && c.contains("state")) return c["state"];
    }
    return nullptr;
}

bool Contains(const json& list, int id) {
    for (const json& v : list)
        if (v == id) return true;
    return false;
}

int IndexOf(const json& list, int id) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == id) return static_cast<int>(i);
    return -1;
}

struct DemoRun {
    const char* scene;
    const char* component;
    int frames;
    std::function<void(const json& state, const json& report)> check;
};

class DemoRuns : public ::testing::TestWithParam<DemoRun> {};

TEST_P(DemoRuns, TheScriptShowsTheDemosBehaviourInTheReport) {
    const DemoRun& run = GetParam();
    auto folder = std::filesystem::temp_directory_path() / ("rollfire-demos1-" + std::to_string(::getpid()) + "-" + run.scene);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::string report = (folder / "report.json").string();
    std::string script = std::string(DEMO_SCRIPTS) + "/" + run.scene + ".json";
    TestSupport::RunResult result = TestSupport::RunProgram(
        "ROLLFIRE_DATA_DIR=" + (folder / "data").string() + " " + ROLLFIRE_BINARY + " --headless --width 1920 --height 1080 --scene " +
        run.scene + " --frames " + std::to_string(run.frames) + " --input " + script + " --report " + report);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    json data = json::parse(std::ifstream(report), nullptr, false);
    ASSERT_FALSE(data.is_discarded());
    json state = StateOf(data, "/Demo", run.component);
    ASSERT_TRUE(state.is_object()) << "no " << run.component << " state in the report";
    run.check(state, data);
    for (const json& line : data["log"]) EXPECT_NE(line.value("level", ""), "error") << line.dump();
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    KitDemos, DemoRuns,
    ::testing::Values(
        // Job 6 (urgent, key 2) is cancelled while it waits (C); job 7 (urgent, button) overtakes the
        // normal jobs 3, 5 and 8 still waiting; all others get done.
        DemoRun{"WorkerTaskQueue", "WorkerTaskQueueDemo", 60 * 12,
                [](const json& s, const json&) {
                    EXPECT_EQ(s["cancelled"], 1);
                    EXPECT_FALSE(Contains(s["started"], 6));
                    EXPECT_EQ(IndexOf(s["started"], 4), 0) << s["started"].dump();
                    EXPECT_LT(IndexOf(s["started"], 7), IndexOf(s["started"], 3));
                    EXPECT_LT(IndexOf(s["started"], 7), IndexOf(s["started"], 5));
                    for (int id : {1, 2, 3, 4, 5, 7, 8}) EXPECT_TRUE(Contains(s["finished"], id)) << id;
                    EXPECT_TRUE(s["pending"].empty());
                }},
        // Both coin piles picked up (50 + 15), the 15 dropped and saved, the 50 dropped after the
        // save: loading puts the 50 back in the bag and only the 15 on the floor.
        DemoRun{"InventoryWorldItems", "InventoryDemo", 130,
                [](const json& s, const json&) {
                    EXPECT_EQ(s["saves"], 1);
                    EXPECT_EQ(s["loads"], 1);
                    EXPECT_EQ(s["inventory"][0], (json{{"item", "Coin"}, {"amount", 50}}));
                    EXPECT_TRUE(s["inventory"][1].is_null());
                    int coinsOnFloor = 0, piles = 0;
                    for (const json& item : s["world"])
                        if (item["item"] == "Coin") {
                            coinsOnFloor += item["amount"].get<int>();
                            ++piles;
                        }
                    EXPECT_EQ(coinsOnFloor, 15);
                    EXPECT_EQ(piles, 1);
                }},
        // Fireball (3 s) used at frame 5 and refused at 20; Slide by its slot, Rally by key 9.
        DemoRun{"HotkeyAbilityBar", "HotkeyAbilityBarDemo", 100,
                [](const json& s, const json&) {
                    EXPECT_EQ(s["slots"][0]["uses"], 1);
                    EXPECT_EQ(s["refused"], 1);
                    EXPECT_EQ(s["slots"][4]["uses"], 1);
                    EXPECT_EQ(s["slots"][8]["uses"], 1);
                    EXPECT_EQ(s["slots"][1]["uses"], 0);
                    EXPECT_NEAR(s["slots"][0]["cooldown"].get<double>(), (3.0 - 95.0 / 60) / 3.0, 0.02);
                    EXPECT_FALSE(s["slots"][0]["ready"].get<bool>());
                }},
        // Three punches 40 frames apart make one combo of three, over 1.5 s after the last.
        DemoRun{"HitCounter", "HitCounterDemo", 300,
                [](const json& s, const json&) {
                    EXPECT_EQ(s["punches"], 3);
                    EXPECT_EQ(s["combo"], 0);
                    EXPECT_EQ(s["lastCombo"], 3);
                    EXPECT_EQ(s["best"], 3);
                    EXPECT_EQ(s["combosEnded"], 1);
                }},
        // The window dragged 400 px left and 100 px up, hidden with P, shown with the button: the
        // viewport is the opening at its new place, the camera over the hero.
        DemoRun{"CharacterPortrait", "CharacterPortraitDemo", 60,
                [](const json& s, const json&) {
                    EXPECT_TRUE(s["shown"].get<bool>());
                    EXPECT_NEAR(s["viewport"][0].get<double>(), 903.0 / 1920, 1e-3);
                    EXPECT_NEAR(s["viewport"][1].get<double>(), 433.0 / 1080, 1e-3);
                    EXPECT_NEAR(s["viewport"][2].get<double>(), 354.0 / 1920, 1e-3);
                    EXPECT_NEAR(s["camera"][0].get<double>(), s["hero"][0].get<double>(), 1e-3);
                    EXPECT_NEAR(s["camera"][1].get<double>(), s["hero"][1].get<double>() + 2.0, 1e-3);
                }},
        // The pointer on the backpack's potion shows its tooltip; the press drags the window 300 px
        // right and 150 px down and brings it to the front.
        DemoRun{"TooltipsWindows", "TooltipsWindowsDemo", 30,
                [](const json& s, const json& report) {
                    EXPECT_EQ(s["stacking"], (json{"Spells", "Treasure", "Backpack"}));
                    json tip = StateOf(report, "/Demo/Tooltip", "Tooltip");
                    EXPECT_TRUE(tip["visible"].get<bool>());
                    EXPECT_EQ(tip["text"], "Red potion\nHeals 20 health.");
                    EXPECT_TRUE(tip["onScreen"].get<bool>());
                    json backpack = StateOf(report, "/Demo/Backpack window/Backpack", "DraggableWindow");
                    EXPECT_TRUE(backpack["front"].get<bool>());
                    EXPECT_NEAR(backpack["position"][0].get<double>(), -220.0, 0.5);
                    EXPECT_NEAR(backpack["position"][1].get<double>(), -90.0, 0.5);
                    EXPECT_FALSE(StateOf(report, "/Demo/Treasure window/Treasure", "DraggableWindow")["front"].get<bool>());
                }}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
