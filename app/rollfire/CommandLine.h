#pragma once
// The game's command line:
//   rollfire [--scene NAME | --scene-index N | --scene-file PATH] [--headless] [--frames N]
//            [--dt SECONDS] [--seed N] [--input FILE] [--report FILE] [--log-file FILE]
//            [--screenshot FILE] [--content DIR] [--width W] [--height H]

#include <optional>
#include <string>

struct CommandLine {
    std::string scene;
    std::optional<int> sceneIndex;
    std::string sceneFile;
    bool headless = false;
    std::optional<long> frames;
    float dt = 1.0f / 60.0f;
    unsigned long long seed = 1;
    std::string inputFile;
    std::string reportFile;
    std::string logFile;
    std::string screenshotFile;
    std::string contentDir;
    int width = 1920;
    int height = 1080;
};

// Parses argv; on a usage error or --help returns false with `exitCode` set (0 for --help) and the
// message already printed.
bool ParseCommandLine(int argc, char** argv, CommandLine& out, int& exitCode);
