// Tiled maps: parsed with their tilesets (an external one served from memory), cells and objects
// read. Bad data must end in a refusal with a message, never a crash, a hang or a huge allocation.

#include <string>

#include "engine/tilemap/TiledMap.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // Any tileset the map names reads as the map's own bytes: the mutations reach both parsers.
    auto reader = [&text](const std::string&, std::string& out) {
        out = text;
        return true;
    };
    Engine::TiledMap map;
    std::string error;
    if (!Engine::TiledLoader::Parse(text, "levels/fuzz.tmj", reader, map, error) && error.empty()) __builtin_trap();
    return 0;
}
