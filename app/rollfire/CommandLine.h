#pragma once
// The game's command line:
//   rollfire [--scene NAME | --scene-index N | --scene-file PATH] [--headless] [--frames N]
//            [--dt SECONDS] [--seed N] [--input FILE] [--report FILE] [--log-file FILE]
//            [--screenshot FILE] [--content DIR] [--width W] [--height H]
//            [--record FILE] [--replay FILE] [--autoplay [--autoplay-levels N]] [--safe-area L,T,R,B]
//            [--screenshot-every SECONDS --screenshot-dir DIR] [--timings FILE]
// Every value is checked here: a bad one is one line on stderr and exit code 2.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

struct CommandLine {
    // Bounds of the number options.
    static constexpr long MAX_FRAMES = 100000000;  // about 19 days at 60 frames a second
    static constexpr double MIN_DT = 0.0001;       // seconds
    static constexpr double MAX_DT = 1.0;
    static constexpr int MIN_SIZE = 64;  // pixels, width and height
    static constexpr int MAX_SIZE = 16384;
    static constexpr int MAX_SCENE_INDEX = 9999;
    static constexpr float DEFAULT_DT = 1.0f / 60.0f;
    // An autoplay run without --frames stops after this much game time.
    static constexpr double AUTOPLAY_SECONDS = 600.0;
    static constexpr int MAX_AUTOPLAY_LEVELS = 10000;
    static constexpr double MIN_SCREENSHOT_EVERY = 0.1;  // seconds of game time
    static constexpr double MAX_SCREENSHOT_EVERY = 3600.0;

    std::string scene;
    std::optional<int> sceneIndex;
    std::string sceneFile;
    bool headless = false;
    std::optional<long> frames;
    std::optional<float> dt;  // given: every frame, headless or windowed, steps exactly this long
    std::uint64_t seed = 1;
    std::string inputFile;
    std::string recordFile;  // the run's input log is written there at exit
    std::string replayFile;  // a recorded run: its seed, frame time, frames and input
    bool autoplay = false;   // the bot plays the level from the main menu
    int autoplayLevels = 1;  // levels the bot wins in turn, back to the menu after each
    std::string reportFile;
    std::string logFile;
    std::string screenshotFile;
    std::optional<double> screenshotEvery;  // seconds of game time between the shots of a series
    std::string screenshotDir;
    std::string timingsFile;  // when each scene was first drawn (monotonic clock)
    std::string contentDir;
    int width = 1920;
    int height = 1080;
    // Insets of the safe area from the left, top, right and bottom edges in pixels (as a notched
    // phone reports them), so that layouts can be checked on a desktop.
    std::array<int, 4> safeArea{0, 0, 0, 0};

    // The fixed frame time of a run, or none for real frame times (a windowed run without --dt or
    // --input). An input script is timed in frames, so it always runs on fixed frames, and so does a
    // recorded, replayed or autoplayed run.
    std::optional<float> FixedFrameTime(bool headlessRun) const;
    // The frames to run: --frames, or the default of the run's kind (-1: until the window closes).
    long FrameCap(bool headlessRun) const;
};

// Parses argv; on a usage error or --help returns false with `exitCode` set (0 for --help, 2 for an
// error) and the message already printed.
bool ParseCommandLine(int argc, char** argv, CommandLine& out, int& exitCode);
