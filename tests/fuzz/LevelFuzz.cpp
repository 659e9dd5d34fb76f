// Levels: a Tiled map parsed, then read as the game reads a level (every placed object's template,
// components and fields from its custom properties, parents), checked by the level validator and
// turned into scene entries. Templates come from the content root. Bad data must end in a refusal
// with a message, never a crash.
#include <string>

#include "engine/core/Resources.h"
#include "engine/tilemap/TiledMap.h"
#include "game/level/LevelEntries.h"
#include "game/level/LevelModel.h"
#include "game/level/LevelValidator.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The tileset every map names reads from the content; an embedded one comes with the input.
    auto reader = [](const std::string& path, std::string& out) { return Engine::Resources::ReadText(path, out); };
    Engine::TiledMap map;
    std::string error;
    if (!Engine::TiledLoader::Parse(text, "levels/fuzz.tmj", reader, map, error)) return 0;
    Level::LevelModel model;
    if (!Level::BuildLevelModel(std::move(map), model, error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    (void)Level::ValidateLevel(model);
    (void)Level::MakeLevelEntries(model, "/Level");
    return 0;
}
