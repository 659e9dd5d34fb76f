// Input recordings (`--replay`): the header checked against the option bounds, the events parsed,
// then applied over the first frames as a replay would.
#include <string>

#include "app/drivers/InputRecording.h"
#include "engine/core/SceneState.h"
#include "engine/input/Input.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bounds of the --dt and --frames options.
    const Engine::ReplayBounds bounds{0.0001, 1.0, 100000000};
    Engine::Replay replay;
    std::string error;
    if (!Engine::ParseReplay(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", bounds, replay, error)) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    replay.script.locateClickTarget = [](const std::string&, Engine::Vector2& point) {
        point = {10, 10};
        return true;
    };
    replay.script.worldToScreen = [](Engine::Vector2 world) { return world; };
    const long last = replay.frames < 64 ? replay.frames : 64;
    for (long frame = 0; frame <= last; ++frame) {
        Engine::Input::BeginFrame();
        replay.script.Apply(frame);
    }
    Engine::SceneState::ClearSession();
    return 0;
}
