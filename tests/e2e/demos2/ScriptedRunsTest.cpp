// Each sample of the second kit set run as a user runs it: the executable, headless, with an input
// script of its main behaviour and a report whose figures are checked (the saves go to a fresh data
// folder of the test's own).

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/RunProgram.h"

namespace {

using Json = nlohmann::json;

// The state a component of the object at `path` wrote into the report; null when there is none.
Json State(const Json& report, const std::string& path, const std::string& type) {
    // The const operator[] needs the keys "objects" and "components" to be present, while a
    // missing path, type or state only means no match. Types are compared as whole strings, and a
    // component of the right type without a state is passed over.
    for (const Json& object : report["objects"])
        if (object.value("path", "") == path)
            for (const Json& component : object["components"])
                if (component.value("type", "") == type && component.contains("state")) return component["state"];
    // Becomes a JSON null, so callers test is_object() before reading any figure.
    return nullptr;
}

// One row of the table below: the scene to start, how long to run it, what to press and what the
// report must then say.
struct ScriptedRun {
    const char* scene;
    int frames;
    const char* events;  // the input script's event list
    // Returns void so that ASSERT macros work inside it; a failed one leaves only the check, and
    // the test body still goes on to its clean-up.
    std::function<void(const Json& report)> check;
};

// Each press is a pair of down and up events, and the frame count must leave room after the last
// event for its effect to finish.
const ScriptedRun RUNS[] = {
    {"ValueGraphs", 75, R"([{"frame": 10, "key": "Space", "down": true}, {"frame": 11, "key": "Space", "down": false},
                       {"frame": 20, "key": "Space", "down": true}, {"frame": 21, "key": "Space", "down": false}])",
     [](const Json& report) {
         Json graph = State(report, "/Canvas/Graphs", "Window_Graph");
         ASSERT_TRUE(graph.is_object());
         // At 60 frames a second, 75 frames last 1.25 s, so the timer fires at 0.5 s and 1.0 s; a
         // run of 1.5 s or more would add to the count.
         EXPECT_EQ(graph["updates"], 4);  // two on Space, two on the half-second timer
         ASSERT_EQ(graph["values"].size(), 12u);
         for (std::size_t k = 0; k < 12; ++k) {
             float value = graph["values"][k];
             // Bars and line share one scale: a value of 50 must stand 210 high in both.
             EXPECT_NEAR(graph["barHeights"][k].get<float>(), value * 4.2f, 1e-3f) << k;
             EXPECT_NEAR(graph["lineHeights"][k].get<float>(), value * 4.2f, 1e-3f) << k;
         }
     }},
    {"TileMapPainter", 30, R"([{"frame": 5, "key": "2", "down": true}, {"frame": 6, "key": "2", "down": false},
                               {"frame": 8, "pointerWorld": [-45, 9]}, {"frame": 9, "button": 0, "down": true},
                               {"frame": 12, "button": 0, "down": false},
                               {"frame": 15, "key": "S", "down": true}, {"frame": 16, "key": "S", "down": false},
                               {"frame": 18, "key": "C", "down": true}, {"frame": 19, "key": "C", "down": false},
                               {"frame": 21, "key": "L", "down": true}, {"frame": 22, "key": "L", "down": false}])",
     [](const Json& report) {
         Json painter = State(report, "/Painter", "TilePainter");
         ASSERT_TRUE(painter.is_object());
         // Tiles are stored row by row, 16 to a row, so this is index 51: column 3, row 3.
         EXPECT_EQ(painter["tiles"][3 * 16 + 3], 2);  // painted stone, saved, cleared and loaded back
         // The neighbour in column 4 keeps its tile 1, so the held button painted no wider than
         // the cell under the pointer.
         EXPECT_EQ(painter["tiles"][3 * 16 + 4], 1);
         EXPECT_EQ(painter["saves"], 1);
         EXPECT_EQ(painter["loads"], 1);
         EXPECT_EQ(painter["shownDiffers"], 0);
     }},
    {"LevelSystem", 30, R"([{"frame": 5, "click": "Grant50"}, {"frame": 10, "click": "Grant50"}, {"frame": 15, "click": "Grant10"}])",
     [](const Json& report) {
         Json levels = State(report, "/Canvas/Levels", "LevelSystemDemo");
         ASSERT_TRUE(levels.is_object());
         // The clicks grant 50 + 50 + 10 = 110: the first 100 complete level 1 and the remaining
         // 10 count towards the 150 of the next.
         EXPECT_EQ(levels["level"], 2);
         EXPECT_EQ(levels["experience"], 10);
         EXPECT_EQ(levels["experienceToNext"], 150);
         EXPECT_EQ(levels["levelUps"], 1);
         EXPECT_EQ(levels["bannerShown"], true);
     }},
    {"HeartHealth", 25, R"([{"frame": 5, "click": "Damage"}, {"frame": 10, "click": "Damage"}, {"frame": 15, "click": "Damage"}])",
     [](const Json& report) {
         Json hearts = State(report, "/Canvas/Hearts", "HeartsHealthDemo");
         ASSERT_TRUE(hearts.is_object());
         EXPECT_EQ(hearts["health"], 7);
         // Seven points at two a heart: three full hearts (6), one half (1) and one empty.
         EXPECT_EQ(hearts["hearts"], "FFFHE");
         EXPECT_EQ(hearts["dead"], false);
     }},
    {"PlatformerController", 260, R"([{"frame": 10, "key": "D", "down": true}, {"frame": 128, "key": "D", "down": false},
                                      {"frame": 140, "key": "Space", "down": true}, {"frame": 141, "key": "Space", "down": false}])",
     [](const Json& report) {
         Json runner = State(report, "/Runner", "PlatformerController");
         ASSERT_TRUE(runner.is_object());
         EXPECT_EQ(runner["jumps"], 1);
         // One landing more than the jumps: the other one does not come from the Space press.
         EXPECT_EQ(runner["landings"], 2);
         EXPECT_EQ(runner["grounded"], true);
         EXPECT_GT(runner["position"][0].get<float>(), 10.0f);
         // Measured from where the runner ends, which is on the ground, so the difference is the
         // height it reached above its resting place.
         EXPECT_GT(runner["highestY"].get<float>() - runner["position"][1].get<float>(), 30.0f);
     }},
    {"PlayerControllers", 300, R"([{"frame": 5, "key": "2", "down": true}, {"frame": 6, "key": "2", "down": false},
                                   {"frame": 10, "key": "D", "down": true}, {"frame": 50, "key": "D", "down": false},
                                   {"frame": 55, "key": "Space", "down": true}, {"frame": 56, "key": "Space", "down": false},
                                   {"frame": 120, "key": "4", "down": true}, {"frame": 121, "key": "4", "down": false},
                                   {"frame": 125, "key": "W", "down": true}, {"frame": 126, "key": "W", "down": false},
                                   {"frame": 130, "key": "Space", "down": true}, {"frame": 131, "key": "Space", "down": false}])",
     [](const Json& report) {
         // This type is matched with its namespace prefix, unlike the two below; without it the
         // lookup would give null.
         Json punch = State(report, "/Hero", "Samples::PlayerPunch");
         Json hook = State(report, "/Hero", "PlayerGrapplingHook");
         Json dummy = State(report, "/Dummy 1", "TrainingDummy");
         ASSERT_TRUE(punch.is_object() && hook.is_object() && dummy.is_object());
         EXPECT_EQ(punch["punches"], 1);
         EXPECT_EQ(punch["hits"], 1);
         EXPECT_EQ(dummy["health"], 5);
         EXPECT_EQ(hook["latches"], 1);
         EXPECT_EQ(hook["pulls"], 1);
         // Back to idle by frame 300, so the pull begun at frame 130 has ended and the position
         // below is a resting one.
         EXPECT_EQ(hook["state"], "Idle");
         // Pulled up to the top wall (its lower face at y 48): within a stop (6) of it, at most a
         // frame's pull past the stop, and short of touching it (the hero's collider reaches 1 above).
         float y = State(report, "/Hero", "SampleHero")["position"][1];
         // The stop lies at 48 - 6 = 42, and the bound leaves one unit of slack below it.
         EXPECT_GT(y, 41.0f);
         // The collider would touch the wall at 48 - 1 = 47, so 46.5 keeps half a unit clear.
         EXPECT_LT(y, 46.5f);
     }},
};

class ScriptedRuns : public ::testing::TestWithParam<ScriptedRun> {};

// Writes the row's events to a script, runs the executable on it and hands the parsed report to
// the row's check. An ASSERT that fails in this body returns before the last line, so the folder
// with script and report stays behind.
TEST_P(ScriptedRuns, TheReportShowsTheSamplesMainBehaviour) {
    const ScriptedRun& run = GetParam();
    // Process id and scene together keep parallel runs and the cases of one run out of each
    // other's folders.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rollfire_demos2_" + std::to_string(::getpid()) + "_" + run.scene);
    // A leftover folder of the same name could hold old saves or an old report.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "data");
    std::string script = (folder / "input.json").string();
    std::string report = (folder / "report.json").string();
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the program starts.
    std::ofstream(script) << "{\"events\": " << run.events << "}";
    TestSupport::RunResult result = TestSupport::RunProgram("ROLLFIRE_DATA_DIR=" + (folder / "data").string() + " " ROLLFIRE_BINARY +
                                                            std::string(" --headless --scene ") + run.scene + " --frames " +
                                                            std::to_string(run.frames) + " --input " + script + " --report " + report);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // A run can log an error and still exit with 0, so the output is searched as well.
    EXPECT_EQ(result.output.find("[error]"), std::string::npos) << result.output;
    std::ifstream in(report);
    // With exceptions off, a missing or broken report gives a discarded value, which the next line
    // turns into a test failure.
    Json parsed = Json::parse(in, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded());
    run.check(parsed);
    std::filesystem::remove_all(folder);
}

// The scene becomes the test's name, so it must be unique in the table and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Demos2, ScriptedRuns, ::testing::ValuesIn(RUNS),
                         [](const ::testing::TestParamInfo<ScriptedRun>& info) { return std::string(info.param.scene); });

}  // namespace
