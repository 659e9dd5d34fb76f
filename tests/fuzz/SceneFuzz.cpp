// Scene and template data: parsed and built with every component type and field reader the game
// registers, templates placed, references resolved. Bad data must end in a LoadError, never a crash.
// (What the components then do with authored values is their own tests' business.)

#include <string>

#include "engine/core/JsonFile.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneBuilder.h"
#include "tests/fuzz/FuzzRegistry.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzRegistry::RegisterOnce();
    Engine::Json json;
    std::string error;
    if (!Engine::JsonFile::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", json, error)) return 0;
    if (!json.is_object() || !json.contains("objects")) return 0;
    Engine::Runtime runtime;
    Engine::LoadContext context("fuzz.json");
    Engine::SceneBuilder builder(context);
    try {
        builder.BuildAll(json["objects"]);
        context.ResolveReferences(builder.Roots());
    } catch (const Engine::LoadError&) {
        return 0;
    }
    return 0;
}
