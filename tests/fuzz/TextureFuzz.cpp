// Textures: PNG bytes decoded (and refused when they declare a picture too large to hold).
#include <string>

#include "engine/render/Texture.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    if (!Engine::Texture::DecodePng(data, size, &error) && error.empty()) __builtin_trap();
    return 0;
}
