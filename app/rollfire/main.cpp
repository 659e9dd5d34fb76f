// The game executable: sets up the engine and the game, loads the first scene and runs frames,
// headless or in a window.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

#include "app/drivers/HeadlessDriver.h"
#include "app/drivers/InputRecording.h"
#include "app/drivers/RunReport.h"
#include "app/drivers/SceneLoadWatch.h"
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

int Fail(const std::string& reason) {
    std::fprintf(stderr, "rollfire: %s\n", reason.c_str());
    return 2;
}

// <build>/app/rollfire/rollfire -> <build>/content
std::string DefaultContentRoot() {
    if (const char* env = std::getenv("ROLLFIRE_CONTENT"); env != nullptr && env[0] != '\0') return env;
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0) return "content";
    std::string exe(path, static_cast<std::size_t>(n));
    std::size_t cut = exe.rfind("/app/rollfire/");
    return cut == std::string::npos ? "content" : exe.substr(0, cut) + "/content";
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (x != nullptr && x[0] != '\0') || (wayland != nullptr && wayland[0] != '\0') ||
           (driver != nullptr && std::string(driver) == "offscreen");
}

bool LoadFirstScene(const CommandLine& cl, std::string& error) {
    using Engine::SceneManager;
    if (!cl.sceneFile.empty()) return SceneManager::LoadSceneFileNow(cl.sceneFile, error);
    if (!cl.scene.empty()) return SceneManager::LoadSceneNow(cl.scene, error);
    int index = cl.sceneIndex.value_or(0);
    const auto& list = SceneManager::BuildList();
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
    Engine::SceneObject* object = Engine::SceneObject::Find(name);
    std::vector<Engine::ClickTarget*> targets;
    if (object != nullptr) object->GetComponents(targets);
    for (Engine::ClickTarget* target : targets) target->OnClick();
    return !targets.empty();
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine cl;
    int exitCode = 0;
    if (!ParseCommandLine(argc, argv, cl, exitCode)) return exitCode;
    Engine::InputScript script;
    if (!cl.replayFile.empty()) {
        // A replay stands for the options of the recorded run, checked against the same bounds.
        Engine::Replay replay;
        std::string error;
        const Engine::ReplayBounds bounds{CommandLine::MIN_DT, CommandLine::MAX_DT, CommandLine::MAX_FRAMES};
        if (!Engine::LoadReplay(cl.replayFile, bounds, replay, error)) return Fail(error);
        cl.seed = replay.seed;
        cl.dt = replay.frameTime;
        cl.frames = replay.frames;
        script = std::move(replay.script);
    }

    Engine::LogCapture capture;
    std::unique_ptr<std::ofstream> logFile;
    if (!cl.logFile.empty()) {
        logFile = std::make_unique<std::ofstream>(cl.logFile);
        if (!*logFile) return Fail("cannot write the log file " + cl.logFile);
        Engine::Log::AddSink([&logFile](const Engine::LogLine& line) {
            *logFile << '[' << Engine::Log::LevelName(line.level) << "] " << line.text << '\n';
            logFile->flush();
        });
    }

    Engine::Resources::SetRoot(cl.contentDir.empty() ? DefaultContentRoot() : cl.contentDir);
    bool headless = cl.headless;
    if (!headless && !HasDisplay()) {
        Engine::Log::Info("No display found: running headless.");
        headless = true;
    }

    Engine::Random::Shared().SetSeed(cl.seed);
    Engine::Runtime runtime;
    Engine::EngineOptions options;
    options.headless = headless;
    options.screenWidth = cl.width;
    options.screenHeight = cl.height;
    options.screenshotPath = cl.screenshotFile;
    Engine::InstallEngineSystems(runtime, options);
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

    if (!cl.inputFile.empty()) {
        std::string error;
        if (!script.LoadFile(cl.inputFile, error)) return Fail(error);
    }
    if (auto* ui = runtime.FindSystem<Engine::UiSystem>()) ui->ConnectInputScript(script);
    else script.clickDirect = ClickByName;
    script.worldToScreen = [](Engine::Vector2 world) {
        const Engine::Camera* camera = Engine::Camera::Main();
        return camera != nullptr ? camera->WorldToScreenPoint(world).XY() : world;
    };

    std::string error;
    if (!LoadFirstScene(cl, error)) return Fail(error);

    // The first scene hands over to the next (the start scene to "MainMenu", ...): one that cannot be
    // loaded ends the run as the first one would.
    Engine::SceneLoadWatch sceneLoads;
    auto stopWhen = [&sceneLoads] { return sceneLoads.Failed(); };
    const float frameTime = cl.FixedFrameTime(headless).value_or(CommandLine::DEFAULT_DT);
    std::optional<Engine::InputRecording> recording;
    if (!cl.recordFile.empty()) recording.emplace(cl.seed, frameTime);
    Engine::InputRecording* recorder = recording ? &*recording : nullptr;
    long frames = 0;
    if (headless) {
        Engine::HeadlessOptions run;
        run.frames = cl.frames.value_or(600);
        run.frameTime = frameTime;
        run.script = &script;
        run.recording = recorder;
        run.stopWhen = stopWhen;
        frames = Engine::RunHeadless(runtime, run);
    } else {
        Engine::WindowedOptions run;
        run.frames = cl.frames.value_or(-1);
        run.fixedFrameTime = cl.FixedFrameTime(false);
        run.script = &script;
        run.recording = recorder;
        run.stopWhen = stopWhen;
        frames = Engine::RunWindowed(runtime, run);
    }

    if (recording) {
        std::string recordError;
        if (!recording->Write(cl.recordFile, frames, recordError)) return Fail(recordError);
    }
    if (!cl.reportFile.empty()) {
        auto report = Engine::BuildRunReport(runtime.GetWorld(), frames, capture.Lines());
        std::string reportError;
        if (!Engine::WriteRunReport(cl.reportFile, report, reportError)) return Fail(reportError);
    }
    if (sceneLoads.Failed()) return Fail("scene load failed: " + sceneLoads.Reason());
    return 0;
}
