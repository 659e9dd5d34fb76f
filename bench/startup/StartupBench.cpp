// Start-up and loading as a player meets them, in a window under a virtual display: the game
// executable of the same build is started RUNS times with the autoplay bot (which presses "playBtn"
// as soon as the menu is drawn) and `--timings`, which gives the monotonic-clock time of every
// scene's first drawn frame. Figures (medians over the runs):
//   start_to_menu_ms   from just before the process is started to the first drawn "MainMenu" frame;
//   menu_to_level_ms   from the start of the frame in which play was pressed (the menu's last frame)
//                      to the first drawn "GameScene" frame: the level with its controls overlay,
//                      ready for "continueBtn".
// Without a display the program runs itself again under `xvfb-run` (1280 x 720, 24 bits).

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/drivers/FrameTimings.h"
#include "bench/support/Figures.h"

extern char** environ;

namespace {

constexpr int RUNS = 7;
// Enough frames for the menu, the loading screen and the level's first frames; the run ends there.
constexpr const char* FRAMES = "240";
constexpr const char* UNDER_XVFB = "ROLLFIRE_BENCH_UNDER_XVFB";

std::string SelfPath() {
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

// <build>/bench/startup/bench_startup -> <build>/app/rollfire/rollfire
std::string GamePath(const std::string& self) {
    std::size_t cut = self.rfind("/bench/startup/");
    return cut == std::string::npos ? std::string() : self.substr(0, cut) + "/app/rollfire/rollfire";
}

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && display[0] != '\0';
}

// Runs the program and waits; its exit status, or -1 when it could not be started.
int Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return status;
}

struct Sample {
    double startToMenu = 0.0;
    double menuToLevel = 0.0;
};

// The figures of one run from its timings file; false when a scene never showed.
bool Read(const std::string& path, double launchedAt, Sample& out) {
    std::ifstream in(path);
    nlohmann::json timings = nlohmann::json::parse(in, nullptr, false);
    if (timings.is_discarded() || !timings.contains("visits")) return false;
    const nlohmann::json* menu = nullptr;
    const nlohmann::json* level = nullptr;
    for (const nlohmann::json& visit : timings["visits"]) {
        const std::string scene = visit.value("scene", "");
        if (menu == nullptr && scene == "MainMenu") menu = &visit;
        if (menu != nullptr && level == nullptr && scene == "GameScene") level = &visit;
    }
    if (menu == nullptr || level == nullptr) return false;
    out.startToMenu = (*menu)["firstFrameShownMs"].get<double>() - launchedAt;
    out.menuToLevel = (*level)["firstFrameShownMs"].get<double>() - (*menu)["lastFrameStartMs"].get<double>();
    std::printf("  main entered after %.1f ms, menu drawn after %.1f ms, level drawn %.1f ms after play\n",
                timings["mainEnteredMs"].get<double>() - launchedAt, out.startToMenu, out.menuToLevel);
    return true;
}

}  // namespace

int main(int /*argc*/, char** argv) {
    if (!Bench::Wanted("bench_startup", {"start_to_menu_ms", "menu_to_level_ms"})) return 0;
    const std::string self = SelfPath();
    if (!HasDisplay()) {
        if (std::getenv(UNDER_XVFB) != nullptr) {
            std::fprintf(stderr, "bench_startup: no display under xvfb-run\n");
            return 1;
        }
        setenv(UNDER_XVFB, "1", 1);
        char xvfb[] = "xvfb-run", automatic[] = "-a", server[] = "-s", screen[] = "-screen 0 1280x720x24";
        char* again[] = {xvfb, automatic, server, screen, argv[0], nullptr};
        execvp(xvfb, again);
        std::fprintf(stderr, "bench_startup: no display and no xvfb-run (apt-get install xvfb)\n");
        return 1;
    }
    const std::string game = GamePath(self);
    if (game.empty() || access(game.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "bench_startup: the game executable %s is missing\n", game.c_str());
        return 1;
    }
    const std::string timings = "/tmp/rollfire-bench-startup-" + std::to_string(getpid()) + ".json";
    std::vector<double> startToMenu, menuToLevel;
    for (int i = 0; i < RUNS; ++i) {
        std::remove(timings.c_str());
        const double launchedAt = Engine::FrameTimings::NowMs();
        const int status = Run({game, "--autoplay", "--frames", FRAMES, "--width", "1280", "--height", "720", "--timings", timings});
        Sample sample;
        if (status < 0 || !Read(timings, launchedAt, sample)) {
            std::fprintf(stderr, "bench_startup: run %d (status %d) did not draw the menu and then the level\n", i + 1, status);
            std::remove(timings.c_str());
            return 1;
        }
        startToMenu.push_back(sample.startToMenu);
        menuToLevel.push_back(sample.menuToLevel);
    }
    std::remove(timings.c_str());
    Bench::RecordFigure("start_to_menu_ms", Bench::Median(startToMenu), "ms");
    Bench::RecordFigure("menu_to_level_ms", Bench::Median(menuToLevel), "ms");
    return 0;
}
