// Sprite atlases: the JSON of a sheet read against a small texture (rectangles outside it, odd pivots).
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Engine::TextureRef texture = std::make_shared<Engine::Texture>(64, 32);
    std::string error;
    if (!Engine::SpriteAtlas::Parse(std::string(reinterpret_cast<const char*>(data), size), texture, &error) &&
        error.empty())
        __builtin_trap();
    return 0;
}
