#include "app/rollfire/CommandLine.h"

#include <CLI/CLI.hpp>

bool ParseCommandLine(int argc, char** argv, CommandLine& out, int& exitCode) {
    CLI::App app{"Rollfire: a top-down shooter. Without --scene the game starts at build index 0."};
    app.add_option("--scene", out.scene, "Start in the scene of this name");
    app.add_option("--scene-index", out.sceneIndex, "Start in the scene at this build index");
    app.add_option("--scene-file", out.sceneFile, "Start in a scene file outside the content root");
    app.add_flag("--headless", out.headless, "Run without a window (null rendering, silent audio)");
    app.add_option("--frames", out.frames, "Stop after this many frames")->check(CLI::PositiveNumber);
    app.add_option("--dt", out.dt, "Frame time of headless runs, in seconds")->check(CLI::Range(0.0001, 1.0));
    app.add_option("--seed", out.seed, "Seed of the random generator");
    app.add_option("--input", out.inputFile, "A JSON input script of timed events");
    app.add_option("--report", out.reportFile, "Write a JSON report of the run there at exit");
    app.add_option("--log-file", out.logFile, "Also write every log line there");
    app.add_option("--screenshot", out.screenshotFile, "Write a PNG of the last frame there");
    app.add_option("--content", out.contentDir, "The content root (default: the build's content folder)");
    app.add_option("--width", out.width, "Window or frame width in pixels")->check(CLI::Range(64, 16384));
    app.add_option("--height", out.height, "Window or frame height in pixels")->check(CLI::Range(64, 16384));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        exitCode = app.exit(e);
        return false;
    }
    int chosen = (out.scene.empty() ? 0 : 1) + (out.sceneIndex ? 1 : 0) + (out.sceneFile.empty() ? 0 : 1);
    if (chosen > 1) {
        std::fprintf(stderr, "rollfire: give only one of --scene, --scene-index and --scene-file\n");
        exitCode = 2;
        return false;
    }
    return true;
}
