// Material files: shader name and named properties.

#include <string>

#include "engine/render/Material.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    Engine::Material::Parse(std::string(reinterpret_cast<const char*>(data), size), &error);
    return 0;
}
