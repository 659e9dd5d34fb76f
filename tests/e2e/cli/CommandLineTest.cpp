// The game executable as a user runs it: exit codes, one-line errors, the run report.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/support/RunProgram.h"

namespace {

using TestSupport::RunResult;

// The arguments are pasted into one shell command line behind --headless, so a caller quotes them
// for the shell: "--scene ''" hands the game an empty value and "--frames ' 12'" one with a
// leading space. The result holds the exit code and the text printed.
RunResult Rollfire(const std::string& arguments) {
    return TestSupport::RunProgram(std::string(ROLLFIRE_BINARY) + " --headless " + arguments);
}

// In a window on SDL's offscreen driver (real GL on an EGL pbuffer), with or without an X display.
RunResult RollfireWindowed(const std::string& arguments) {
    // The driver is picked by a variable set in front of the command, so it holds for this one
    // process. Since --headless is left out here, callers also look for "Rendering with GL" in the
    // output to be sure that a window was really drawn to.
    return TestSupport::RunProgram("SDL_VIDEODRIVER=offscreen " + std::string(ROLLFIRE_BINARY) + " " + arguments);
}

// Splits at each newline and drops the newline itself. A newline at the very end adds no empty
// line, but a blank line in the middle is kept: "a\n\nb\n" gives "a", "" and "b". Empty output
// gives no lines, so a caller checks the size before it takes lines[0].
std::vector<std::string> Lines(const std::string& output) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        // The last line may lack its newline; the end of the text then closes it, and start moves
        // one past the size, which ends the loop.
        if (end == std::string::npos) end = output.size();
        lines.push_back(output.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The lines that give the reason of a failed run.
std::vector<std::string> ReasonLines(const std::string& output) {
    std::vector<std::string> reasons;
    // rfind with position 0 can match at the start of the line and nowhere else, so a log line
    // that mentions "rollfire: " further in is not counted as a reason.
    for (const std::string& line : Lines(output))
        if (line.rfind("rollfire: ", 0) == 0) reasons.push_back(line);
    return reasons;
}

// Gives a path in the temporary folder with the process id in it, so test processes running side
// by side don't share files. Within one process the same name gives the same path, so a test
// removes its files when it is done. Without text no file is made, which suits both output paths
// and paths that must name a missing file.
std::string TempFile(const std::string& name, const std::string& text = "") {
    auto path = std::filesystem::temp_directory_path() / ("rollfire-cli-" + std::to_string(::getpid()) + "-" + name);
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the game is started on it.
    if (!text.empty()) std::ofstream(path) << text;
    return path.string();
}

// Checks the report's fields on a short run of a scene whose contents are known: the run's totals,
// one object with its components, and the log.
TEST(CommandLine, ReportsTheRunAsJson) {
    std::string report = TempFile("report.json");
    RunResult run = Rollfire("--scene MainMenu --frames 5 --seed 3 --report " + report);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // parse throws on anything that isn't JSON, and GoogleTest turns the exception into a failure,
    // so a missing or cut-off report can't slip through.
    nlohmann::json data = nlohmann::json::parse(std::ifstream(report));
    EXPECT_EQ(data["scene"], "MainMenu");
    EXPECT_EQ(data["frames"], 5);
    EXPECT_EQ(data["timeScale"], 1.0);
    // With no --dt the step is 1/60 s, so 5 frames make about 0.0833 s. The tolerance is far below
    // one step, so a frame too many or too few fails.
    EXPECT_NEAR(data["gameTime"].get<double>(), 5.0 / 60.0, 1e-4);
    // The checks on the button sit inside the loop and would be skipped without a word if it were
    // absent; the flag makes its absence a failure.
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
    // The log is searched for the line rather than read at a fixed index, so other lines may come
    // before or after it.
    bool loggedLoad = false;
    for (const auto& line : data["log"]) loggedLoad = loggedLoad || line["text"] == "Scene loaded: MainMenu";
    EXPECT_TRUE(loggedLoad);
    std::filesystem::remove(report);
}

// No --scene is given, so the run begins at the start scene and the script has to find the menu by
// frame 3. The second click comes at frame 40, after the level has had time to load, and 60 frames
// leave room for it to take effect before the report is written.
TEST(CommandLine, AnInputScriptPlaysThroughTheMenuIntoTheLevel) {
    std::string script = TempFile(
        "input.json", R"({"events": [{"frame": 3, "click": "playBtn"}, {"frame": 40, "click": "continueBtn"}]})");
    std::string report = TempFile("flow.json");
    RunResult run = Rollfire("--frames 60 --input " + script + " --report " + report);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json data = nlohmann::json::parse(std::ifstream(report));
    EXPECT_EQ(data["scene"], "GameScene");
    EXPECT_EQ(data["timeScale"], 1.0) << "continueBtn resumed the level";
    std::filesystem::remove(script);
    std::filesystem::remove(report);
}

// Covers faults found in files and names after the options themselves were accepted: scenes, input
// scripts, recordings and output paths. Each case must exit with 2 and give its reason once; other
// log output is allowed around it, so the message is looked for as a fragment.
TEST(CommandLine, BadDataEndsWithOneLineAndExitCodeTwo) {
    struct Case {
        std::string arguments;
        std::string fragment;
    };
    // The text stops in the middle of an object, so it fails in the JSON parser, before any scene
    // rule is applied.
    std::string malformed = TempFile("malformed.json", "{\"objects\": [ {\"name\": \"A\", ");
    // This one is valid JSON with a known component, so loading gets as far as resolving the
    // reference. The expected message then has to name the object, the component, the field and
    // the path that led nowhere.
    std::string missingRef = TempFile(
        "missing-ref.json",
        R"({"objects": [{"name": "Canvas", "components": [{"type": "PuuoButton", "puuo": {"ref": "/Nowhere"}}]}]})");
    std::string badScript =
        TempFile("bad-input.json", R"({"events": [{"frame": 1, "key": "NoSuchKey", "down": true}]})");
    // The recordings below each spoil one thing and keep the remaining fields acceptable, so the
    // message can come from the spoilt field alone. Here it is the event's key name, which must be
    // refused just as it is in an input script.
    std::string replayBadEvent = TempFile(
        "replay-bad-event.json",
        R"({"seed": 1, "frameTime": 0.02, "frames": 9, "events": [{"frame": 1, "key": "NoSuchKey", "down": true}]})");
    std::string replayNoSeed = TempFile("replay-no-seed.json", R"({"frameTime": 0.02, "frames": 9, "events": []})");
    std::string replayNegativeSeed =
        TempFile("replay-negative-seed.json", R"({"seed": -4, "frameTime": 0.02, "frames": 9, "events": []})");
    std::string replayLongFrame =
        TempFile("replay-long-frame.json", R"({"seed": 1, "frameTime": 5, "frames": 9, "events": []})");
    std::string replayNoFrames =
        TempFile("replay-no-frames.json", R"({"seed": 1, "frameTime": 0.02, "frames": 0, "events": []})");
    // The number is 2^64 - 1, which still fits an unsigned 64-bit integer but turns into -1 when
    // converted to a signed one. It must be refused by the same range message as 0 frames.
    std::string replayHugeFrames = TempFile(
        "replay-huge-frames.json", R"({"seed": 1, "frameTime": 0.02, "frames": 18446744073709551615, "events": []})");
    // The file for no-such-recording.json is not created, since TempFile gets no text for it. The
    // two output cases fail for different causes: one path is an existing folder, the other lies
    // in a folder that doesn't exist.
    const Case cases[] = {
        {"--scene-file " + malformed, "not valid JSON"},
        {"--scene-file " + missingRef,
         "object '/Canvas', component 'PuuoButton', field 'puuo': no object at '/Nowhere'"},
        {"--scene NoSuchScene", "scenes/NoSuchScene.json: scene file not found"},
        {"--scene-index 99", "build index 99 is not in the build list"},
        {"--scene MainMenu --input " + badScript, "event 0: unknown key"},
        {"--scene MainMenu --scene-index 1", "give only one of"},
        {"--replay " + replayBadEvent, "event 0: unknown key"},
        {"--replay " + replayNoSeed, "\"seed\" is a whole number"},
        {"--replay " + replayNegativeSeed, "\"seed\" is a whole number"},
        {"--replay " + replayLongFrame, "\"frameTime\" is a number of seconds"},
        {"--replay " + replayNoFrames, "\"frames\" is a whole number from 1 to 100000000"},
        {"--replay " + replayHugeFrames, "\"frames\" is a whole number from 1 to 100000000"},
        {"--replay " + TempFile("no-such-recording.json"), "input recording"},
        // Outputs that cannot be written: the file and the cause are named.
        {"--scene MainMenu --frames 2 --record " + std::filesystem::temp_directory_path().string(),
         "input recording: cannot write " + std::filesystem::temp_directory_path().string() + ": it is a folder, not a file"},
        {"--scene MainMenu --frames 2 --report /no-such-folder/report.json",
         "cannot write /no-such-folder/report.json: cannot create a temporary file in /no-such-folder"},
    };
    for (const Case& c : cases) {
        RunResult run = Rollfire(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.fragment), std::string::npos) << run.output;
        // Counts every place the prefix occurs, not the lines that start with it, so a second
        // reason tacked on to the same line is caught too. The search resumes one character after
        // the last hit.
        std::size_t reasonLines = 0;
        for (std::size_t at = run.output.find("rollfire: "); at != std::string::npos;
             at = run.output.find("rollfire: ", at + 1))
            ++reasonLines;
        EXPECT_EQ(reasonLines, 1u) << run.output;
    }
    for (const std::string& f : {malformed, missingRef, badScript, replayBadEvent, replayNoSeed, replayNegativeSeed,
                                 replayLongFrame, replayNoFrames, replayHugeFrames})
        std::filesystem::remove(f);
}

// Covers faults that can be seen from the command line alone. Here the output must be exactly one
// line, equal to the expected text, so the game has to refuse the options before it logs anything.
TEST(CommandLine, EveryBadOptionIsOneLineAndExitCodeTwo) {
    struct Case {
        std::string arguments;
        std::string message;  // the whole line
    };
    // The accepted range is part of the message. When a limit of --frames or --dt changes, these
    // two strings change with it, and so do the cases placed just outside the limits.
    const std::string wholeFrames = "expected a whole number from 1 to 100000000, got ";
    const std::string dtRange = "expected a number from 0.0001 to 1, got ";
    // Many values sit one step outside a limit: 0 and 100000001 for --frames, 63 for --width,
    // 16385 for --height, and 2^64 for --seed. Others overflow or underflow a double, such as
    // 1e400 and 1e-400. The files r.json and i.json are not created, so clashing options have to
    // be refused before a file is opened. With --screenshot-every 0.01 the range is reported
    // although --headless clashes as well, which fixes the order of those two checks.
    const Case cases[] = {
        // Refused by the option parser itself.
        {"--nope", "rollfire: The following argument was not expected: --nope (see --help)"},
        {"--scene MainMenu stray", "rollfire: The following argument was not expected: stray (see --help)"},
        {"--frames", "rollfire: --frames: 1 required N missing (see --help)"},
        {"--frames 5 --frames 6", "rollfire: --frames: At Most 1 required but received 2 (see --help)"},
        // Whole numbers: the whole text, within bounds.
        {"--frames -1", "rollfire: --frames: " + wholeFrames + "'-1'"},
        {"--frames 0", "rollfire: --frames: " + wholeFrames + "'0'"},
        {"--frames 100000001", "rollfire: --frames: " + wholeFrames + "'100000001'"},
        {"--frames 99999999999999999999", "rollfire: --frames: " + wholeFrames + "'99999999999999999999'"},
        {"--frames 1e3", "rollfire: --frames: " + wholeFrames + "'1e3'"},
        {"--frames 12abc", "rollfire: --frames: " + wholeFrames + "'12abc'"},
        {"--frames ' 12'", "rollfire: --frames: " + wholeFrames + "' 12'"},
        {"--width 63", "rollfire: --width: expected a whole number from 64 to 16384, got '63'"},
        {"--height 16385", "rollfire: --height: expected a whole number from 64 to 16384, got '16385'"},
        {"--width abc", "rollfire: --width: expected a whole number from 64 to 16384, got 'abc'"},
        {"--scene-index -1", "rollfire: --scene-index: expected a whole number from 0 to 9999, got '-1'"},
        {"--seed -1", "rollfire: --seed: expected a whole number from 0 to 18446744073709551615, got '-1'"},
        {"--seed 18446744073709551616",
         "rollfire: --seed: expected a whole number from 0 to 18446744073709551615, got '18446744073709551616'"},
        // Safe-area insets: four whole pixel counts.
        {"--safe-area 1,2,3", "rollfire: --safe-area: expected four pixel insets L,T,R,B, got '1,2,3'"},
        {"--safe-area 1,2,3,4,5", "rollfire: --safe-area: expected four pixel insets L,T,R,B, got '1,2,3,4,5'"},
        {"--safe-area 1,-2,3,4", "rollfire: --safe-area: expected a whole number from 0 to 16384, got '-2'"},
        {"--safe-area 1,,3,4", "rollfire: --safe-area: expected a whole number from 0 to 16384, got ''"},
        // Frame times: finite, within bounds.
        {"--dt nan", "rollfire: --dt: " + dtRange + "'nan'"},
        {"--dt -nan", "rollfire: --dt: " + dtRange + "'-nan'"},
        {"--dt inf", "rollfire: --dt: " + dtRange + "'inf'"},
        {"--dt 1e400", "rollfire: --dt: " + dtRange + "'1e400'"},
        {"--dt 1e-400", "rollfire: --dt: " + dtRange + "'1e-400'"},
        {"--dt 0", "rollfire: --dt: " + dtRange + "'0'"},
        {"--dt 1.5", "rollfire: --dt: " + dtRange + "'1.5'"},
        {"--dt 0.5s", "rollfire: --dt: " + dtRange + "'0.5s'"},
        {"--dt ''", "rollfire: --dt: " + dtRange + "''"},
        // A long value is shortened in the message.
        {"--frames " + std::string(300, '9'),
         "rollfire: --frames: " + wholeFrames + "'" + std::string(40, '9') + "...'"},
        // Names and paths must not be empty.
        {"--input ''", "rollfire: --input: expected a value, got ''"},
        {"--content ''", "rollfire: --content: expected a value, got ''"},
        {"--scene ''", "rollfire: --scene: expected a value, got ''"},
        {"--record ''", "rollfire: --record: expected a value, got ''"},
        {"--replay ''", "rollfire: --replay: expected a value, got ''"},
        // A replay brings its own seed, frame time, frames and input.
        {"--replay r.json --seed 3",
         "rollfire: --replay gives the run's seed, frame time, frames and input: drop --seed"},
        {"--replay r.json --dt 0.1",
         "rollfire: --replay gives the run's seed, frame time, frames and input: drop --dt"},
        {"--replay r.json --frames 9",
         "rollfire: --replay gives the run's seed, frame time, frames and input: drop --frames"},
        {"--replay r.json --input i.json",
         "rollfire: --replay gives the run's seed, frame time, frames and input: drop --input"},
        // The bot makes the input of an autoplay.
        {"--autoplay --input i.json", "rollfire: --autoplay plays with the bot's own input: drop --input"},
        {"--autoplay --replay r.json", "rollfire: --autoplay plays with the bot's own input: drop --replay"},
        // Long autoplay runs, screenshot series and timings.
        {"--autoplay-levels 2", "rollfire: --autoplay-levels needs --autoplay"},
        {"--autoplay --autoplay-levels 0", "rollfire: --autoplay-levels: expected a whole number from 1 to 10000, got '0'"},
        {"--autoplay --autoplay-levels 10001",
         "rollfire: --autoplay-levels: expected a whole number from 1 to 10000, got '10001'"},
        {"--screenshot-every 5", "rollfire: give --screenshot-every and --screenshot-dir together"},
        {"--screenshot-dir shots", "rollfire: give --screenshot-every and --screenshot-dir together"},
        {"--screenshot-every 5 --screenshot-dir shots",
         "rollfire: --screenshot-every takes its shots from a window: drop --headless"},
        {"--screenshot-every 0.01 --screenshot-dir shots",
         "rollfire: --screenshot-every: expected a number from 0.1 to 3600, got '0.01'"},
        {"--screenshot-every inf --screenshot-dir shots",
         "rollfire: --screenshot-every: expected a number from 0.1 to 3600, got 'inf'"},
        {"--screenshot-every 3601 --screenshot-dir shots",
         "rollfire: --screenshot-every: expected a number from 0.1 to 3600, got '3601'"},
        {"--screenshot-dir ''", "rollfire: --screenshot-dir: expected a value, got ''"},
        {"--timings ''", "rollfire: --timings: expected a value, got ''"},
    };
    for (const Case& c : cases) {
        RunResult run = Rollfire(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
        std::vector<std::string> lines = Lines(run.output);
        // This has to be an ASSERT, because lines[0] below doesn't exist when the output is empty.
        // It also ends the test, so the cases after a failing one are not run.
        ASSERT_EQ(lines.size(), 1u) << c.arguments << "\n" << run.output;
        EXPECT_EQ(lines[0], c.message) << c.arguments;
    }
}

// The counterpart of the refusals above: values exactly on a limit must be accepted and must take
// effect, which the frame count and the game time in the report show.
TEST(CommandLine, ValuesAtTheirBoundsRunAndTheFrameTimeIsTheOneAsked) {
    struct Case {
        std::string arguments;
        long frames;
        double gameTime;
    };
    // The expected time is frames times step: 4 * 0.05 = 0.2 s, and 0x1p-4 is 1/16, so 2 * 0.0625
    // = 0.125 s. Cases without --dt use 1/60 s. The big seed is 2^64 - 1, the largest accepted,
    // and a leading plus sign is allowed for a whole number.
    const Case cases[] = {
        {"--frames 1", 1, 1.0 / 60.0},
        {"--frames 4 --dt 0.05", 4, 0.2},
        {"--frames 3 --dt 0.0001", 3, 0.0003},
        {"--frames 2 --dt 0x1p-4", 2, 0.125},  // a hexadecimal number is still a finite number
        {"--frames +2 --seed 18446744073709551615", 2, 2.0 / 60.0},
        {"--frames 2 --seed 0 --width 64 --height 16384", 2, 2.0 / 60.0},
        {"--frames 2 --safe-area 132,0,132,63", 2, 2.0 / 60.0},
    };
    for (const Case& c : cases) {
        std::string report = TempFile("bounds.json");
        RunResult run = Rollfire("--scene MainMenu --report " + report + " " + c.arguments);
        ASSERT_EQ(run.exitCode, 0) << c.arguments << "\n" << run.output;
        nlohmann::json data = nlohmann::json::parse(std::ifstream(report));
        EXPECT_EQ(data["frames"], c.frames) << c.arguments;
        // The tolerance of 1e-5 is a tenth of the smallest step, 0.0001, so even in that case one
        // frame more or less is noticed.
        EXPECT_NEAR(data["gameTime"].get<double>(), c.gameTime, 1e-5) << c.arguments;
        std::filesystem::remove(report);
    }
}

// Both spellings must work, and the output must list these options together with their
// placeholders, so renaming a placeholder in the help breaks this test.
TEST(CommandLine, HelpListsTheOptionsAndExitsWithZero) {
    for (const char* flag : {"--help", "-h"}) {
        RunResult run = Rollfire(flag);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        for (const char* option : {"--frames N", "--dt SECONDS", "--seed N", "--input FILE", "--content DIR"})
            EXPECT_NE(run.output.find(option), std::string::npos) << option << "\n" << run.output;
    }
}

// A content root of links to the built one, without the entries named (paths under the root).
class PartialContent {
public:
    // When ROLLFIRE_CONTENT isn't set, root stays empty and nothing is made; users of the class
    // assert that Root() isn't empty before they run the game. The links keep the path as the
    // variable gives it, so the variable has to hold an absolute path for them to resolve from the
    // temporary folder.
    explicit PartialContent(std::vector<std::string> missing) : missing(std::move(missing)) {
        const char* built = std::getenv("ROLLFIRE_CONTENT");
        if (built == nullptr) return;
        // The folder depends on the process id alone, so two objects alive at once would share it,
        // and the second would wipe the first. Keep one at a time, as the loop over the cases does
        // by making it inside the body.
        root = std::filesystem::temp_directory_path() / ("rollfire-cli-content-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left; create_symlink throws
        // when the name is already taken.
        std::filesystem::remove_all(root);
        Mirror(built, root, "");
    }
    ~PartialContent() {
        // remove_all deletes a symbolic link and doesn't follow it, so the built content behind
        // the links stays as it is. The check skips the case where no folder was made.
        if (!root.empty()) std::filesystem::remove_all(root);
    }
    // A copy would hold the same root, and whichever object died first would delete the folder
    // under the other.
    PartialContent(const PartialContent&) = delete;
    PartialContent& operator=(const PartialContent&) = delete;

    std::string Root() const { return root.string(); }

private:
    // Links every entry of `from` into `to`, except the missing ones; a folder that holds a missing
    // entry is made and filled the same way.
    void Mirror(const std::filesystem::path& from, const std::filesystem::path& to, const std::string& relative) {
        // The relative argument is the path walked so far with a closing slash, or empty at the
        // top, so that names compare with the entries in missing. For "scenes/MainMenu.json" the
        // top level finds that "scenes" holds it and makes a real folder; one level down the name
        // equals the entry and is left out, while its neighbours are linked.
        std::filesystem::create_directories(to);
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            const std::string name = relative + entry.path().filename().string();
            bool gone = false, holdsGone = false;
            for (const std::string& m : missing) {
                gone = gone || m == name;
                // The added slash keeps a name that is merely a prefix from matching: "scene"
                // doesn't hold "scenes/MainMenu.json".
                holdsGone = holdsGone || m.rfind(name + "/", 0) == 0;
            }
            // This comes before the holdsGone test, so a folder named as missing is left out
            // whole, even if an entry inside it is named as well.
            if (gone) continue;
            // A folder with a gap can't be linked as a whole, because the link would show the
            // missing entry again. It becomes a real folder, and the links are made one level
            // deeper.
            if (holdsGone) Mirror(entry.path(), to / entry.path().filename(), name + "/");
            else std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
        }
    }

    std::vector<std::string> missing;
    std::filesystem::path root;
};

// Starts the game on content with one gap and expects one exact reason, whether the gap is met at
// the start, by the start scene handing over to the menu, or by a scripted click later.
TEST(CommandLine, ContentMissingFromWhatWasAskedToRunIsOneLineAndExitCodeTwo) {
    struct Case {
        std::vector<std::string> missing;
        std::string arguments;
        std::string reason;  // the whole reason line
    };
    std::string playScript = TempFile("play.json", R"({"events": [{"frame": 3, "click": "playBtn"}]})");
    // A scene that fails to load during the run is reported with "scene load failed: " in front;
    // the scene named by --scene fails before the run begins and has no such prefix. Without
    // "Textures" the menu's scene file is still there, so the message has to lead down to the
    // sprite and its texture.
    const Case cases[] = {
        // The start scene loads; the menu it hands over to does not.
        {{"scenes/MainMenu.json"}, "", "rollfire: scene load failed: scenes/MainMenu.json: scene file not found"},
        {{"Textures"},
         "",
         "rollfire: scene load failed: scenes/MainMenu.json: object '/Canvas/Background', component 'Image', field "
         "'sprite': sprite sheet 'MenuBackground': no texture 'Textures/MenuBackground.png'"},
        // A scene reached through the input script.
        {{"scenes/Loading.json"},
         "--input " + playScript,
         "rollfire: scene load failed: scenes/Loading.json: scene file not found"},
        // The first scene itself.
        {{"scenes/MainMenu.json"}, "--scene MainMenu", "rollfire: scenes/MainMenu.json: scene file not found"},
    };
    for (const Case& c : cases) {
        PartialContent content(c.missing);
        // Without this check an unset ROLLFIRE_CONTENT would give an empty --content value, and
        // the run would fail for a reason that has nothing to do with the case.
        ASSERT_FALSE(content.Root().empty()) << "ROLLFIRE_CONTENT names the built content";
        std::string report = TempFile("partial.json");
        RunResult run =
            Rollfire("--frames 600 --content " + content.Root() + " --report " + report + " " + c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.missing[0] << "\n" << run.output;
        std::vector<std::string> reasons = ReasonLines(run.output);
        ASSERT_EQ(reasons.size(), 1u) << run.output;
        EXPECT_EQ(reasons[0], c.reason);
        // A report is not demanded, as a run may fail before it has anything to report. If there
        // is one, it must show fewer than the 600 frames asked for.
        if (std::filesystem::exists(report)) {
            // The run stopped at the failure instead of playing on in the scene it was in.
            nlohmann::json data = nlohmann::json::parse(std::ifstream(report));
            EXPECT_LT(data["frames"].get<long>(), 600) << c.missing[0];
            std::filesystem::remove(report);
        }
        // A failed run can leave an input capture beside its report. remove simply returns false
        // when there is none.
        std::filesystem::remove(report + ".last30s.json");
    }
    std::filesystem::remove(playScript);
}

// An error line leaves the input of the run beside the report, named in the log; replayed, the
// capture comes to the same error.
TEST(CommandLine, AnErrorLineLeavesAnInputCaptureThatReplaysToTheSameError) {
    // With the Loading scene missing, the click on playBtn leads to a load error a little later,
    // at a point the script itself doesn't fix.
    PartialContent content({"scenes/Loading.json"});
    ASSERT_FALSE(content.Root().empty()) << "ROLLFIRE_CONTENT names the built content";
    // The joystick values 0.5 and 0.25 are exact in binary, so they can be compared for equality
    // after passing through a float. The key at frame 900 lies beyond the 600 frames asked for and
    // must not turn up in the capture.
    std::string script = TempFile("error-play.json", R"({"events": [{"frame": 3, "click": "playBtn"},
        {"frame": 4, "joystick": [0.5, 0.25]}, {"frame": 900, "key": "W", "down": true}]})");
    std::string report = TempFile("error.json");
    const std::string capture = report + ".last30s.json";
    const std::string reason = "rollfire: scene load failed: scenes/Loading.json: scene file not found";
    RunResult run = Rollfire("--frames 600 --dt 0.02 --seed 5 --content " + content.Root() + " --report " + report +
                             " --input " + script);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    ASSERT_TRUE(std::filesystem::exists(capture)) << run.output;
    nlohmann::json data = nlohmann::json::parse(std::ifstream(report));
    bool named = false;
    for (const auto& line : data["log"]) named = named || line["text"] == "Input capture (error line): " + capture;
    EXPECT_TRUE(named) << data["log"].dump();
    nlohmann::json captured = nlohmann::json::parse(std::ifstream(capture));
    EXPECT_EQ(captured["seed"], 5);
    // 0.02 has no exact binary form, so it is compared as a float with a few units of rounding
    // allowed, unlike the whole-number seed and frame count.
    EXPECT_FLOAT_EQ(captured["frameTime"].get<float>(), 0.02f);
    // Equal frame counts mean the capture reaches as far as the run did; a shorter one could end
    // its replay before the error.
    EXPECT_EQ(captured["frames"], data["frames"]);
    // What was applied up to the error: the press (its release is the script's own) and the joystick.
    EXPECT_EQ(captured["events"],
              nlohmann::json::parse(R"([{"click":"playBtn","frame":3},{"frame":4,"joystick":[0.5,0.25]}])"));

    // The capture carries seed, frame time, frames and input but not the content, so the same
    // partial root has to be given again for the scene to be missing.
    RunResult replay = Rollfire("--content " + content.Root() + " --replay " + capture);
    EXPECT_EQ(replay.exitCode, 2) << replay.output;
    std::vector<std::string> reasons = ReasonLines(replay.output);
    ASSERT_EQ(reasons.size(), 1u) << replay.output;
    EXPECT_EQ(reasons[0], reason);
    for (const std::string& f : {script, report, capture}) std::filesystem::remove(f);
}

// An input script is timed in frames: in a window it plays exactly as it does headless, on the same
// fixed frame time, whether that time is given or the default.
TEST(CommandLine, AWindowedRunWithAnInputScriptStepsTheHeadlessFrames) {
    // W is held from frame 5 to 50 and D from frame 30 to the end, so the walk goes straight, then
    // diagonally, then sideways. Timing that slips by even a frame between the two runs would show
    // in the positions.
    std::string script = TempFile("walk.json", R"({"events": [{"frame": 5, "key": "W", "down": true},
        {"frame": 30, "key": "D", "down": true}, {"frame": 50, "key": "W", "down": false}]})");
    for (std::string dt : {"", "--dt 0.025"}) {
        std::string headlessReport = TempFile("walk-headless.json");
        std::string windowedReport = TempFile("walk-windowed.json");
        const std::string arguments = "--scene PlayerTestRoom --frames 60 --seed 7 --input " + script + " " + dt;
        RunResult headless = Rollfire(arguments + " --report " + headlessReport);
        RunResult windowed = RollfireWindowed(arguments + " --report " + windowedReport);
        ASSERT_EQ(headless.exitCode, 0) << headless.output;
        ASSERT_EQ(windowed.exitCode, 0) << windowed.output;
        // If the second run had quietly gone without a window, the comparisons below would hold
        // and say nothing; this line rules that out.
        ASSERT_NE(windowed.output.find("Rendering with GL"), std::string::npos) << windowed.output;
        nlohmann::json h = nlohmann::json::parse(std::ifstream(headlessReport));
        nlohmann::json w = nlohmann::json::parse(std::ifstream(windowedReport));
        // Over 60 frames this makes 1 s with the default step and 1.5 s with 0.025.
        const double frameTime = dt.empty() ? 1.0 / 60.0 : 0.025;
        EXPECT_NEAR(w["gameTime"].get<double>(), 60 * frameTime, 1e-4) << dt;
        // Both runs add up the same steps, so the times must be identical, not merely close. The
        // same goes for the objects, which are compared whole.
        EXPECT_EQ(w["gameTime"], h["gameTime"]) << dt;
        EXPECT_EQ(w["objects"], h["objects"]) << "the same scripted walk with and without a window " << dt;
        std::filesystem::remove(headlessReport);
        std::filesystem::remove(windowedReport);
    }
    std::filesystem::remove(script);
}

// Here --dt alone, without an input script, has to fix the step in a window: 12 * 0.05 = 0.6 s,
// however long the frames take in real time.
TEST(CommandLine, AWindowedRunGivenAFrameTimeStepsIt) {
    std::string report = TempFile("windowed-dt.json");
    RunResult run = RollfireWindowed("--scene MainMenu --frames 12 --dt 0.05 --report " + report);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("Rendering with GL"), std::string::npos) << run.output;
    nlohmann::json data = nlohmann::json::parse(std::ifstream(report));
    EXPECT_NEAR(data["gameTime"].get<double>(), 0.6, 1e-5);
    std::filesystem::remove(report);
}


// Reads in binary so that reports are compared byte for byte. A file that can't be opened gives an
// empty string, so the caller has to make sure that at least one side has content.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A recorded run replayed gives the same report to the byte (no field of the report is wall-clock):
// the recording carries the random seed, the frame time, the frame count and every event applied.
TEST(CommandLine, ARecordedRunReplaysToTheSameReport) {
    // Twelve events, the last at frame 500 of a run of 180 frames, so eleven are applied. Two of
    // them share frame 100, which lets the check on the last recorded event show that events of
    // one frame keep their order.
    std::string script = TempFile("played.json", R"({"events": [
        {"frame": 3, "click": "playBtn"}, {"frame": 40, "click": "continueBtn"},
        {"frame": 50, "joystick": [0.6, 0.8]}, {"frame": 52, "key": "D", "down": true},
        {"frame": 60, "pointerWorld": [4.0, 2.0]}, {"frame": 61, "button": 0, "down": true},
        {"frame": 90, "button": 0, "down": false}, {"frame": 95, "key": "Space", "down": true},
        {"frame": 96, "key": "Space", "down": false}, {"frame": 100, "joystick": null},
        {"frame": 100, "key": "D", "down": false}, {"frame": 500, "key": "W", "down": true}]})");
    std::string recording = TempFile("recording.json");
    std::string recordedReport = TempFile("recorded-report.json");
    std::string replayedReport = TempFile("replayed-report.json");
    RunResult recorded = Rollfire("--frames 180 --dt 0.02 --seed 11 --input " + script + " --record " + recording +
                                  " --report " + recordedReport);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;

    nlohmann::json log = nlohmann::json::parse(std::ifstream(recording));
    EXPECT_EQ(log["seed"], 11);
    EXPECT_EQ(log["frames"], 180);
    EXPECT_FLOAT_EQ(log["frameTime"].get<float>(), 0.02f);
    // Every event applied, in order; the one past the last frame run was never applied.
    ASSERT_EQ(log["events"].size(), 11u) << log.dump();
    EXPECT_EQ(log["events"][0], nlohmann::json::parse(R"({"frame": 3, "click": "playBtn"})"));
    EXPECT_EQ(log["events"][10], nlohmann::json::parse(R"({"frame": 100, "key": "D", "down": false})"));

    // No seed, step or frame count is passed here: the game refuses them next to --replay, as the
    // recording supplies them.
    RunResult replayed = Rollfire("--replay " + recording + " --report " + replayedReport);
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    const std::string first = ReadAll(recordedReport);
    // Parsing also guards the byte comparison below, since an empty text would throw here and two
    // unreadable reports can't pass as equal.
    nlohmann::json data = nlohmann::json::parse(first);
    EXPECT_EQ(data["scene"], "GameScene");
    EXPECT_EQ(data["frames"], 180);
    EXPECT_EQ(first, ReadAll(replayedReport));

    // The same events on another seed or frame time are another run: the recording is what replays it.
    std::string otherReport = TempFile("other-report.json");
    RunResult other = Rollfire("--frames 180 --dt 0.025 --seed 11 --input " + script + " --report " + otherReport);
    ASSERT_EQ(other.exitCode, 0) << other.output;
    // Shows that the report really depends on the run: the same 180 frames last 180 * 0.025 = 4.5
    // s here against 3.6 s before, so at least the game time must differ.
    EXPECT_NE(first, ReadAll(otherReport));
    for (const std::string& f : {script, recording, recordedReport, replayedReport, otherReport}) std::filesystem::remove(f);
}

}  // namespace

namespace {

// The first-frame timings of each scene visited, on the monotonic clock, in the order of the run.
TEST(CommandLine, TimingsGiveTheFirstDrawnFrameOfEachSceneVisited) {
    // Three frames from the start scene are enough to visit two scenes, for example one frame in
    // Start and two in MainMenu.
    std::string timings = TempFile("timings.json");
    RunResult run = Rollfire("--frames 3 --timings " + timings);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json data = nlohmann::json::parse(std::ifstream(timings));
    // Must end the test when it fails, because the two visits are read by index right after it.
    ASSERT_GE(data["visits"].size(), 2u) << data.dump();
    EXPECT_EQ(data["visits"][0]["scene"], "Start");
    EXPECT_EQ(data["visits"][1]["scene"], "MainMenu") << "the start scene hands over after its first frame";
    long frames = 0;
    // Holds the earliest time the next visit may begin: first the moment main was entered, then
    // the start of the last frame of the visit before. Equal times are accepted, as the clock may
    // not advance between two readings.
    double previous = data["mainEnteredMs"].get<double>();
    for (const nlohmann::json& visit : data["visits"]) {
        frames += visit["frames"].get<long>();
        EXPECT_GE(visit["firstFrameStartMs"].get<double>(), previous) << visit.dump();
        EXPECT_GE(visit["firstFrameShownMs"].get<double>(), visit["firstFrameStartMs"].get<double>()) << visit.dump();
        EXPECT_GE(visit["lastFrameStartMs"].get<double>(), visit["firstFrameStartMs"].get<double>()) << visit.dump();
        previous = visit["lastFrameStartMs"].get<double>();
    }
    // The frames of all visits add up to the run's total, so no frame is lost or counted twice
    // when the scene changes.
    EXPECT_EQ(frames, 3);
    std::filesystem::remove(timings);
}

// SIGTERM (a soak's time limit) ends the run after its frame: the report is written, the exit code
// tells the signal.
TEST(CommandLine, ATerminatedRunEndsAfterItsFrameWithItsReport) {
    std::string report = TempFile("terminated.json");
    // The shell starts the game in the background, gives it 2 s to get into its frames, sends
    // SIGTERM and then waits, so that its own exit code is the game's. The frame count is the
    // largest allowed, far more than 2 s can run. The inner command stands in single quotes, so
    // the paths put into it must not contain any.
    RunResult run = TestSupport::RunProgram("sh -c '" + std::string(ROLLFIRE_BINARY) + " --headless --scene MainMenu --frames 100000000 --report " +
                                            report + " & pid=$!; sleep 2; kill -TERM $pid; wait $pid'");
    // 128 + 15 = 143 is also what a shell gives for a process killed outright by signal 15. The
    // code alone can't tell the two apart; the message and the report checked below show that the
    // game ended by itself.
    EXPECT_EQ(run.exitCode, 128 + 15) << run.output;
    EXPECT_EQ(ReasonLines(run.output).size(), 1u) << run.output;
    EXPECT_NE(run.output.find("rollfire: stopped by signal 15 after "), std::string::npos) << run.output;
    nlohmann::json data = nlohmann::json::parse(std::ifstream(report));
    // More than 0 frames means the signal arrived after the loop had begun, and fewer than the
    // count asked for means it really cut the run short.
    EXPECT_GT(data["frames"].get<long>(), 0);
    EXPECT_LT(data["frames"].get<long>(), 100000000);
    std::filesystem::remove(report);
}

// Level after level: after each win the game goes back to the main menu and the bot plays again.
TEST(CommandLine, AutoplayWinsTheLevelTwiceInARow) {
    // No --frames is given, so the run has to end by itself once the second level is won. The
    // fixed seed makes the bot's play repeatable.
    std::string report = TempFile("two-levels.json");
    RunResult run = Rollfire("--autoplay --autoplay-levels 2 --seed 5 --report " + report);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Autoplay: level 1 of 2 won; back to the menu"), std::string::npos) << run.output;
    // Counts how often the level scene was loaded. Exactly 2 rules out both a second win claimed
    // without a new load and a third level begun after the last win.
    std::size_t loads = 0;
    for (std::size_t at = run.output.find("Scene loaded: GameScene"); at != std::string::npos;
         at = run.output.find("Scene loaded: GameScene", at + 1))
        ++loads;
    EXPECT_EQ(loads, 2u) << run.output;
    nlohmann::json data = nlohmann::json::parse(std::ifstream(report));
    EXPECT_EQ(data["levelProgress"]["goalReached"], true) << "the second level was won too";
    std::filesystem::remove(report);
}

}  // namespace
