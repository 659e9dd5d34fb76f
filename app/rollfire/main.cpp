// The game executable: sets up the engine and the game, loads the first scene and runs frames,
// headless or in a window.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/FaultWatch.h"
#include "app/autoplay/LevelRounds.h"
#include "app/autoplay/LevelProgress.h"
#include "app/drivers/FaultCapture.h"
#include "app/drivers/FrameTimings.h"
#include "app/drivers/HeadlessDriver.h"
#include "app/drivers/InputRecording.h"
#include "app/drivers/RunReport.h"
#include "app/drivers/SceneLoadWatch.h"
#include "app/drivers/ScreenshotSeries.h"
#include "app/drivers/StopRequest.h"
#include "app/drivers/WindowedDriver.h"
#include "app/rollfire/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/input/ClickTarget.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Browser.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/setup/EngineSystems.h"
#include "engine/ui/UiSystem.h"
#include "game/registry/GameRegistry.h"

namespace {

// Prints the reason and hands back the exit code, so that main can end with `return Fail(...)`.
// Code 2 is for a run that could not be set up or could not write its files; main passes 1 for one
// that ran but got stuck or missed its goal.
int Fail(const std::string& reason, int code = 2) {
    std::fprintf(stderr, "rollfire: %s\n", reason.c_str());
    return code;
}

// <build>/app/rollfire/rollfire -> <build>/content
std::string DefaultContentRoot() {
    // The environment variable goes before the executable's place; set but empty counts as unset.
    if (const char* env = std::getenv("ROLLFIRE_CONTENT"); env != nullptr && env[0] != '\0') return env;
    char path[4096];
    // readlink puts no terminating zero at the end, so the string below is built from the returned
    // length. Where the link cannot be read, the root falls back to "content" in the working
    // directory.
    ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0) return "content";
    std::string exe(path, static_cast<std::size_t>(n));
    // Searches from the end, so a build folder whose own path holds the same part is still cut at
    // the last one: /b/app/rollfire/rollfire gives /b/content.
    std::size_t cut = exe.rfind("/app/rollfire/");
    return cut == std::string::npos ? "content" : exe.substr(0, cut) + "/content";
}

bool HasDisplay() {
#if defined(__EMSCRIPTEN__)
    return true;  // the page's canvas
#endif
    // An early guess from the environment only: a variable may name a display that does not
    // answer. main asks the render system again once it is installed.
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (x != nullptr && x[0] != '\0') || (wayland != nullptr && wayland[0] != '\0') ||
           (driver != nullptr && std::string(driver) == "offscreen");
}

// The parser lets through at most one of the three choices, so the order of these tests settles
// nothing.
bool LoadFirstScene(const CommandLine& cl, std::string& error) {
    using Engine::SceneManager;
    if (!cl.sceneFile.empty()) return SceneManager::LoadSceneFileNow(cl.sceneFile, error);
    if (!cl.scene.empty()) return SceneManager::LoadSceneNow(cl.scene, error);
    int index = cl.sceneIndex.value_or(0);
    const auto& list = SceneManager::BuildList();
    // The parser could only hold the index against a fixed limit; the length of the list is known
    // here, after LoadBuildList.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        error = "build index " + std::to_string(index) + " is not in the build list (" + std::to_string(list.size()) +
                " scenes)";
        return false;
    }
    return SceneManager::LoadSceneNow(list[static_cast<std::size_t>(index)], error);
}

// Without a UI system, scripted clicks reach every click target of the named object directly, as the
// UI's own clicks do.
bool ClickByName(const std::string& name) {
    // A missing object and an object without click targets both leave the list empty and give
    // false, so the caller learns that the click hit nothing.
    Engine::SceneObject* object = Engine::SceneObject::Find(name);
    std::vector<Engine::ClickTarget*> targets;
    if (object != nullptr) object->GetComponents(targets);
    for (Engine::ClickTarget* target : targets) target->OnClick();
    return !targets.empty();
}

}  // namespace

int main(int argc, char** argv) {
    // Taken before anything else, so that the timings can count from the start of main, with
    // parsing and setup included.
    const double mainEntered = Engine::FrameTimings::NowMs();
    CommandLine cl;
    int exitCode = 0;
    // False is not always an error: after --help the exit code is 0.
    if (!ParseCommandLine(argc, argv, cl, exitCode)) return exitCode;
    Engine::InputScript script;
    if (!cl.replayFile.empty()) {
        // A replay stands for the options of the recorded run, checked against the same bounds.
        Engine::Replay replay;
        std::string error;
        const Engine::ReplayBounds bounds{CommandLine::MIN_DT, CommandLine::MAX_DT, CommandLine::MAX_FRAMES};
        if (!Engine::LoadReplay(cl.replayFile, bounds, replay, error)) return Fail(error);
        // From here on the run looks as if --seed, --dt and --frames had been given:
        // FixedFrameTime and FrameCap return the recorded values without knowing of the replay.
        cl.seed = replay.seed;
        cl.dt = replay.frameTime;
        cl.frames = replay.frames;
        script = std::move(replay.script);
    }

    Engine::LogCapture logLines;
    std::unique_ptr<std::ofstream> logFile;
    if (!cl.logFile.empty()) {
        logFile = std::make_unique<std::ofstream>(cl.logFile);
        if (!*logFile) return Fail("cannot write the log file " + cl.logFile);
        // The sink holds `logFile` by reference, so the pointer has to stay in place for as long
        // as lines are logged.
        Engine::Log::AddSink([&logFile](const Engine::LogLine& line) {
            *logFile << '[' << Engine::Log::LevelName(line.level) << "] " << line.text << '\n';
            // Flushed line by line, so that a run that dies suddenly still leaves the lines up to
            // that point.
            logFile->flush();
        });
    }

    // Set before the layers and the build list are loaded, as both are looked for under this root.
    Engine::Resources::SetRoot(cl.contentDir.empty() ? DefaultContentRoot() : cl.contentDir);
    bool headless = cl.headless;
    if (!headless && !HasDisplay()) {
        Engine::Log::Info("No display found: running headless.");
        headless = true;
    }

    // Seeded before the first scene loads, so that random draws made during loading follow the
    // seed as well.
    Engine::Random::Shared().SetSeed(cl.seed);
    Engine::Runtime runtime;
    Engine::EngineOptions options;
    options.headless = headless;
    options.screenWidth = cl.width;
    options.screenHeight = cl.height;
    options.safeArea = {cl.safeArea[0], cl.safeArea[1], cl.safeArea[2], cl.safeArea[3]};
    options.screenshotPath = cl.screenshotFile;
    Engine::InstallEngineSystems(runtime, options);
    // The second look after HasDisplay: the variables may promise a display on which no window
    // opens. From here the local `headless` decides on the driver, the frame cap and the frame
    // time; `options.headless` was used up by the installation above.
    if (!headless && (Engine::RenderSystem::Current() == nullptr || !Engine::RenderSystem::Current()->HasWindow())) {
        Engine::Log::Info("No window could be opened: running headless.");
        headless = true;
        Engine::Browser::SetHeadless(true);
    }
    Engine::RegisterEngineComponents();
    RegisterGameComponents();
    if (!Engine::Layers::Load())
        return Fail("the layer configuration under " + Engine::Resources::Root() + " is missing or bad");
    if (!Engine::SceneManager::LoadBuildList())
        return Fail("the build list under " + Engine::Resources::Root() + " is missing or bad");

    // Cannot overwrite a replay's script, since the parser refuses --input together with --replay.
    if (!cl.inputFile.empty()) {
        std::string error;
        if (!script.LoadFile(cl.inputFile, error)) return Fail(error);
    }
    if (auto* ui = runtime.FindSystem<Engine::UiSystem>()) ui->ConnectInputScript(script);
    else script.clickDirect = ClickByName;
    // Without a main camera the world point is passed on unchanged as the screen point.
    script.worldToScreen = [](Engine::Vector2 world) {
        const Engine::Camera* camera = Engine::Camera::Main();
        return camera != nullptr ? camera->WorldToScreenPoint(world).XY() : world;
    };

    std::string error;
    if (!LoadFirstScene(cl, error)) return Fail(error);

    // The first scene hands over to the next (the start scene to "MainMenu", ...): one that cannot be
    // loaded ends the run as the first one would.
    Engine::SceneLoadWatch sceneLoads;
    // The fallback serves a real-time windowed run that writes a report: its fault capture still
    // has to be given a frame time. With --record, FixedFrameTime has a value by itself.
    const float frameTime = cl.FixedFrameTime(headless).value_or(CommandLine::DEFAULT_DT);
    std::optional<Engine::InputRecording> recording;
    if (!cl.recordFile.empty()) recording.emplace(cl.seed, frameTime);
    // Null when nothing is recorded; the drivers and the bot's callback test for that.
    Engine::InputRecording* recorder = recording ? &*recording : nullptr;

    // A run that goes wrong (an error line, a stall, a fatal signal) leaves its input beside the
    // report (or the recording) to be replayed.
    const std::string captureBase = !cl.reportFile.empty() ? cl.reportFile : cl.recordFile;
    if (!captureBase.empty() && !Engine::FaultCapture::Arm(captureBase + Engine::FaultCapture::SUFFIX, cl.seed, frameTime))
        return Fail("the path " + captureBase + " is too long for an input capture");
    std::optional<Autoplay::Bot> bot;
    if (cl.autoplay) bot.emplace(runtime);
    Autoplay::LevelRounds rounds(cl.autoplayLevels);
    std::optional<Engine::FrameTimings> timings;
    if (!cl.timingsFile.empty()) timings.emplace(mainEntered);
    std::optional<Engine::ScreenshotSeries> series;
    if (cl.screenshotEvery) {
        // An explicit --headless was refused by the parser, so this is a run that found no display
        // or got no window. It goes on without shots instead of failing.
        if (headless) Engine::Log::Warning("Screenshot series: no window, so no shots");
        else series.emplace(cl.screenshotDir, *cl.screenshotEvery);
        if (std::string seriesError; series && !series->Prepare(seriesError)) return Fail(seriesError);
    }
    Autoplay::LevelProgress progress;
    // An autoplay or a replay that stops making progress is stuck.
    Autoplay::FaultWatch faults(cl.autoplay || !cl.replayFile.empty());
    // The driver calls this after it has applied the script's events and recorded them. The bot's
    // events do not pass through the script, so they are added to the recording and the fault
    // capture by hand; a replay would lack them otherwise.
    auto beforeFrame = [&](long frame) {
        if (timings) timings->FrameStarts();
        if (!bot) return;
        bot->Frame(frame, [recorder](long, const std::string& eventJson) {
            if (recorder != nullptr) recorder->Add(eventJson);
            Engine::FaultCapture::Add(eventJson);
        });
    };
    Engine::StopRequest::Install();
    // Asked after each frame, and the order counts. A signal ends the run before the observers see
    // that frame. `progress` has to observe the frame before the fault watch judges by it, and the
    // bot's own verdicts come after that.
    auto stopWhen = [&] {
        if (Engine::StopRequest::Signal() != 0) return true;
        if (timings) timings->FrameEnded();
        if (series) series->AfterFrame();
        progress.Observe();
        if (faults.AfterFrame(progress, bot ? bot->Where() : std::string())) return true;
        if (bot && bot->Failed()) return true;
        if (bot && rounds.AfterFrame(bot->Finished())) return true;
        return sceneLoads.Failed();
    };
    long frames = 0;
    if (headless) {
        Engine::HeadlessOptions run;
        run.frames = cl.FrameCap(true);
        // A headless run gets a frame time in every case. The windowed run below gets the optional
        // itself, where none means real time.
        run.frameTime = frameTime;
        run.script = &script;
        run.recording = recorder;
        run.beforeFrame = beforeFrame;
        run.stopWhen = stopWhen;
        frames = Engine::RunHeadless(runtime, run);
    } else {
        Engine::WindowedOptions run;
        run.frames = cl.FrameCap(false);
        run.fixedFrameTime = cl.FixedFrameTime(false);
        run.script = &script;
        run.recording = recorder;
        run.beforeFrame = beforeFrame;
        run.stopWhen = stopWhen;
        // In the browser this call does not return, so the files and exit codes below belong to
        // the other runs.
        frames = Engine::RunWindowed(runtime, run);
    }
    Engine::StopRequest::Uninstall();
    // Read after Uninstall, so a signal that came between the last frame and that call still
    // counts. A later one goes to the earlier handlers, which lets a second Ctrl-C act in its
    // usual way while the files are written.
    const int stopSignal = Engine::StopRequest::Signal();

    // The files are written before the run is judged below, so a stopped, stalled or lost run
    // leaves them too. A file that cannot be written ends main at once, ahead of those verdicts.
    if (timings) {
        std::string timingsError;
        if (!timings->Write(cl.timingsFile, timingsError)) return Fail(timingsError);
    }
    if (recording) {
        std::string recordError;
        if (!recording->Write(cl.recordFile, frames, recordError)) return Fail(recordError);
    }
    if (!cl.reportFile.empty()) {
        // A run that never saw a level hands over a null JSON value in place of progress figures.
        auto report = Engine::BuildRunReport(runtime.GetWorld(), frames, logLines.Lines(),
                                             progress.SawLevel() ? progress.Report() : nlohmann::json());
        std::string reportError;
        if (!Engine::WriteRunReport(cl.reportFile, report, reportError)) return Fail(reportError);
    }
    // Stays armed until the files are written, so that trouble during the writing still falls
    // within the capture.
    Engine::FaultCapture::Disarm();
    // The first verdict that applies decides the exit code, so the more specific causes stand
    // before the general one.
    if (sceneLoads.Failed()) return Fail("scene load failed: " + sceneLoads.Reason());
    // Follows the shell's convention of 128 plus the signal: SIGINT (2) gives 130 and SIGTERM (15)
    // gives 143.
    if (stopSignal != 0)
        return Fail("stopped by signal " + std::to_string(stopSignal) + " after " + std::to_string(frames) + " frames" +
                        (bot ? " (" + std::to_string(rounds.Won()) + " levels won)" : std::string()),
                    128 + stopSignal);
    // Has to stand before the bot's check: a stalled autoplay has usually not finished either and
    // would be reported as merely short of the goal.
    if (faults.Stalled()) return Fail("stalled: no progress in the level for 60 s of game time", 1);
    // Tells a bot that gave up from one whose run ended first; both exit with 1.
    if (bot && !bot->Finished())
        return Fail("autoplay did not reach the goal" + (bot->Failed() ? std::string(" (the bot cannot play this level)")
                                                                        : " within " + std::to_string(frames) + " frames"),
                    1);
    return 0;
}
