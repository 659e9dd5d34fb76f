// Input scripts: parsed, then applied over the frames they name.

#include <string>

#include "engine/core/SceneState.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::InputScript script;
    std::string error;
    if (!script.Parse(std::string(reinterpret_cast<const char*>(data), size), error)) return 0;
    script.locateClickTarget = [](const std::string&, Engine::Vector2& point) {
        point = {10, 10};
        return true;
    };
    script.worldToScreen = [](Engine::Vector2 world) { return world; };
    long last = script.LastFrame() < 64 ? script.LastFrame() : 64;
    for (long frame = 0; frame <= last + 1; ++frame) {
        Engine::Input::BeginFrame();
        script.Apply(frame);
    }
    // Each input is a run of its own: the next one starts with nothing held.
    Engine::SceneState::ClearSession();
    return 0;
}
