// Animator controllers: states, parameters and transitions of "animators/<name>.json".
#include <string>

#include "engine/core/JsonFile.h"
#include "engine/render/AnimatorController.h"
#include "engine/scene/LoadContext.h"
#include "tests/fuzz/FuzzTarget.h"

// Parses the bytes as JSON, drops what fails there and hands the rest to the controller parser; a
// LoadError counts as a proper refusal, while an exception of another type escapes and ends the
// process.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Json json;
    std::string error;
    if (!Engine::JsonFile::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", json, error)) return 0;
    Engine::LoadContext context("animators/fuzz.json");
    try {
        Engine::AnimatorController::Parse(json, context);
    } catch (const Engine::LoadError&) {
    }
    return 0;
}
