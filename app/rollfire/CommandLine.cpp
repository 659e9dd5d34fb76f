/*
 * Turns argv into a CommandLine in two passes. CLI11 first fills the text and flag fields directly
 * and leaves the numbers as text in NumberTexts; then empty values and clashing options are
 * refused, and ReadNumbers converts the numbers within their bounds. Refuse handles the usage
 * errors: one line on stderr, exit code 2 and a false that the caller returns as it is.
 * FixedFrameTime and FrameCap later derive the run's timing from the finished fields.
 */
#include "app/rollfire/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <limits>

#include "app/rollfire/OptionValue.h"

namespace {

// CLI11's messages may hold line breaks; a usage error stays one line.
std::string OneLine(std::string text) {
    // Breaks turn into spaces first, so that the loop below strips trailing ones too: "bad\n" ends
    // as "bad".
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Returns false every time, so that a caller can refuse and leave in one statement.
bool Refuse(const std::string& reason, int& exitCode) {
    std::fprintf(stderr, "rollfire: %s\n", OneLine(reason).c_str());
    exitCode = 2;
    return false;
}

// Number options are taken as text and read strictly afterwards (CLI11 would accept "nan", wrap
// "-1" into a seed and report its own ranges in 300 digits).
struct NumberTexts {
    // Whether an option was given is asked of app.count, not of these texts: an empty text may
    // have been given, and then it has to be refused rather than skipped.
    std::string frames, dt, seed, width, height, sceneIndex, safeArea, autoplayLevels, screenshotEvery;
};

// Four whole numbers separated by commas, each from 0 to the largest screen side.
bool ReadInsets(const std::string& text, std::array<int, 4>& out, std::string& error) {
    std::size_t begin = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        std::size_t comma = text.find(',', begin);
        bool last = i + 1 == out.size();
        // The first three values must be followed by a comma and the fourth must not. "1,2,3"
        // fails at the third value, which has no comma after it, and "1,2,3,4,5" at the fourth,
        // which has one.
        if (last != (comma == std::string::npos)) {
            error = "expected four pixel insets L,T,R,B, got " + OptionValue::Quoted(text);
            return false;
        }
        std::int64_t value = 0;
        if (!OptionValue::ReadWhole(text.substr(begin, last ? std::string::npos : comma - begin), 0,
                                    CommandLine::MAX_SIZE, value, error))
            return false;
        out[i] = static_cast<int>(value);
        // For "132,0,132,63" the values begin at 0, 4, 6 and 10. After the last one `comma` is
        // npos and the sum wraps to 0, which is not read again.
        begin = comma + 1;
    }
    return true;
}

bool ReadNumbers(const CLI::App& app, const NumberTexts& text, CommandLine& out, std::string& error) {
    // An option that was not given counts as read and leaves the field at its default. The
    // option's name is put before the reader's reason, as in "--frames: expected a whole number
    // from 1 to ...".
    auto whole = [&](const char* name, const std::string& value, std::int64_t min, std::int64_t max, auto assign) {
        if (app.count(name) == 0) return true;
        std::int64_t read = 0;
        if (!OptionValue::ReadWhole(value, min, max, read, error)) {
            error = std::string(name) + ": " + error;
            return false;
        }
        // Runs only after the range check, so the casts to int in the callers' lambdas cannot cut
        // a value: their bounds all fit an int.
        assign(read);
        return true;
    };
    if (!whole("--frames", text.frames, 1, CommandLine::MAX_FRAMES, [&](std::int64_t v) { out.frames = v; }))
        return false;
    if (!whole("--width", text.width, CommandLine::MIN_SIZE, CommandLine::MAX_SIZE,
               [&](std::int64_t v) { out.width = static_cast<int>(v); }))
        return false;
    if (!whole("--height", text.height, CommandLine::MIN_SIZE, CommandLine::MAX_SIZE,
               [&](std::int64_t v) { out.height = static_cast<int>(v); }))
        return false;
    if (!whole("--scene-index", text.sceneIndex, 0, CommandLine::MAX_SCENE_INDEX,
               [&](std::int64_t v) { out.sceneIndex = static_cast<int>(v); }))
        return false;
    // ReadInsets writes each inset as it goes, so a refused text may leave the first ones changed;
    // the caller gives up on the whole command line then.
    if (app.count("--safe-area") > 0 && !ReadInsets(text.safeArea, out.safeArea, error)) {
        error = "--safe-area: " + error;
        return false;
    }
    if (!whole("--autoplay-levels", text.autoplayLevels, 1, CommandLine::MAX_AUTOPLAY_LEVELS,
               [&](std::int64_t v) { out.autoplayLevels = static_cast<int>(v); }))
        return false;
    if (app.count("--screenshot-every") > 0) {
        double every = 0.0;
        if (!OptionValue::ReadFinite(text.screenshotEvery, CommandLine::MIN_SCREENSHOT_EVERY, CommandLine::MAX_SCREENSHOT_EVERY,
                                     every, error)) {
            error = "--screenshot-every: " + error;
            return false;
        }
        out.screenshotEvery = every;
    }
    // The seed has a reader of its own because its range goes up to 2^64-1, beyond the signed 64
    // bits that `whole` works with.
    if (app.count("--seed") > 0 &&
        !OptionValue::ReadUnsigned(text.seed, std::numeric_limits<std::uint64_t>::max(), out.seed, error)) {
        error = "--seed: " + error;
        return false;
    }
    if (app.count("--dt") > 0) {
        double dt = 0.0;
        if (!OptionValue::ReadFinite(text.dt, CommandLine::MIN_DT, CommandLine::MAX_DT, dt, error)) {
            error = "--dt: " + error;
            return false;
        }
        out.dt = static_cast<float>(dt);
    }
    return true;
}

}  // namespace

// A given --dt wins; otherwise any run that has to be repeatable in frames gets 1/60 s. So
// --record alone gives 1/60, --record with --dt 0.02 gives 0.02, and a plain windowed run gives
// none.
std::optional<float> CommandLine::FixedFrameTime(bool headlessRun) const {
    if (headlessRun || dt || autoplay || !inputFile.empty() || !recordFile.empty() || !replayFile.empty())
        return dt.value_or(DEFAULT_DT);
    return std::nullopt;
}

long CommandLine::FrameCap(bool headlessRun) const {
    if (frames) return *frames;
    // The dereference holds because autoplay is one of the cases in which FixedFrameTime has a
    // value. The cast drops the fraction: one level at the default frame time gives 35999 frames
    // and not 36000, as the float nearest to 1/60 is slightly larger than 1/60.
    if (autoplay) return static_cast<long>(AUTOPLAY_SECONDS * autoplayLevels / *FixedFrameTime(headlessRun));
    // The windowed loop takes a negative cap as no limit. A headless run has no window to close,
    // so it gets a finite default.
    return headlessRun ? 600 : -1;
}

// `out` is filled while parsing, so it may be half set when this returns false; only `exitCode`
// counts then.
bool ParseCommandLine(int argc, char** argv, CommandLine& out, int& exitCode) {
    CLI::App app{"Rollfire: a top-down shooter. Without --scene the game starts at build index 0."};
    NumberTexts numbers;
    app.add_option("--scene", out.scene, "Start in the scene of this name")->type_name("NAME");
    app.add_option("--scene-index", numbers.sceneIndex, "Start in the scene at this build index")->type_name("N");
    app.add_option("--scene-file", out.sceneFile, "Start in a scene file outside the content root")->type_name("PATH");
    app.add_flag("--headless", out.headless, "Run without a window (null rendering, silent audio)");
    app.add_option("--frames", numbers.frames, "Stop after this many frames (1 to 100000000)")->type_name("N");
    app.add_option("--dt", numbers.dt,
                   "Fixed frame time in seconds, 0.0001 to 1 (default: 1/60, real time in a window)")
        ->type_name("SECONDS");
    app.add_option("--seed", numbers.seed, "Seed of the random generator (0 to 2^64-1)")->type_name("N");
    app.add_option("--input", out.inputFile, "A JSON input script of timed events (runs on fixed frames)")
        ->type_name("FILE");
    app.add_option("--record", out.recordFile, "Write the run's input log there (seed, frame time, events)")
        ->type_name("FILE");
    app.add_option("--replay", out.replayFile, "Replay a recorded run: its seed, frame time, frames and input")
        ->type_name("FILE");
    app.add_flag("--autoplay", out.autoplay,
                 "A bot plays the level from the main menu through the player's input (exit 0 when it reaches "
                 "the goal; without --frames at most 600 s of game time)");
    app.add_option("--autoplay-levels", numbers.autoplayLevels,
                   "With --autoplay: win this many levels in turn, back to the menu after each (1 to 10000)")
        ->type_name("N");
    app.add_option("--report", out.reportFile, "Write a JSON report of the run there at exit")->type_name("FILE");
    app.add_option("--log-file", out.logFile, "Also write every log line there")->type_name("FILE");
    app.add_option("--screenshot", out.screenshotFile, "Write a PNG of the last frame there")->type_name("FILE");
    app.add_option("--screenshot-every", numbers.screenshotEvery,
                   "In a window: a PNG every this many seconds of game time (0.1 to 3600), into --screenshot-dir")
        ->type_name("SECONDS");
    app.add_option("--screenshot-dir", out.screenshotDir, "The folder of the --screenshot-every series (made if missing)")
        ->type_name("DIR");
    app.add_option("--timings", out.timingsFile,
                   "Write when each scene was first drawn there at exit (milliseconds of the monotonic clock)")
        ->type_name("FILE");
    app.add_option("--content", out.contentDir, "The content root (default: the build's content folder)")
        ->type_name("DIR");
    app.add_option("--width", numbers.width, "Window or frame width in pixels (64 to 16384)")->type_name("W");
    app.add_option("--height", numbers.height, "Window or frame height in pixels (64 to 16384)")->type_name("H");
    app.add_option("--safe-area", numbers.safeArea,
                   "Safe-area insets in pixels from the left, top, right and bottom edges (e.g. 132,0,132,63)")
        ->type_name("L,T,R,B");
    try {
        // CLI11 reports a request for help as an exception too, derived from ParseError. The two
        // help handlers therefore come before the general one, which would turn --help into a
        // usage error with code 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        exitCode = app.exit(e);
        return false;
    } catch (const CLI::CallForAllHelp& e) {
        exitCode = app.exit(e);
        return false;
    } catch (const CLI::ParseError& e) {
        return Refuse(std::string(e.what()) + " (see --help)", exitCode);
    }
    // The fields are tested with empty() later on, so `--report ""` would pass for no --report at
    // all. Number options are not in the list because their readers refuse an empty text
    // themselves.
    for (const char* name :
         {"--scene", "--scene-file", "--input", "--record", "--replay", "--report", "--log-file", "--screenshot",
          "--screenshot-dir", "--timings", "--content"}) {
        const CLI::Option* option = app.get_option(name);
        if (option->count() > 0 && option->as<std::string>().empty())
            return Refuse(std::string(name) + ": expected a value, got ''", exitCode);
    }
    // Asked of app.count and not of the values, since a seed of 1 may be the default or may have
    // been typed. The check stands before ReadNumbers, so a clash is reported even when the
    // clashing number is bad as well.
    if (!out.replayFile.empty())
        for (const char* name : {"--input", "--seed", "--dt", "--frames"})
            if (app.count(name) > 0)
                return Refuse(std::string("--replay gives the run's seed, frame time, frames and input: drop ") + name,
                              exitCode);
    if (out.autoplay)
        for (const char* name : {"--input", "--replay"})
            if (app.count(name) > 0)
                return Refuse(std::string("--autoplay plays with the bot's own input: drop ") + name, exitCode);
    std::string error;
    if (!ReadNumbers(app, numbers, out, error)) return Refuse(error, exitCode);
    if (app.count("--autoplay-levels") > 0 && !out.autoplay) return Refuse("--autoplay-levels needs --autoplay", exitCode);
    // Unequal means that just one of the two was given: a series needs both its interval and its
    // folder.
    if ((app.count("--screenshot-every") > 0) != (app.count("--screenshot-dir") > 0))
        return Refuse("give --screenshot-every and --screenshot-dir together", exitCode);
    // Covers only an explicit --headless. Whether a window can be had is not known yet; main
    // handles that case with a warning.
    if (app.count("--screenshot-every") > 0 && out.headless)
        return Refuse("--screenshot-every takes its shots from a window: drop --headless", exitCode);
    // Index 0 counts as a choice, because the optional tells "given" from "zero". With none
    // chosen, main starts at build index 0.
    int chosen = (out.scene.empty() ? 0 : 1) + (out.sceneIndex ? 1 : 0) + (out.sceneFile.empty() ? 0 : 1);
    if (chosen > 1) return Refuse("give only one of --scene, --scene-index and --scene-file", exitCode);
    return true;
}
