/*
 * Encodes pixels as PNG in memory and writes the result in one go.
 */
#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include "engine/core/AtomicFile.h"

namespace Engine {

bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height, std::string* error) {
    // Four bytes per pixel: 100 by 50 needs at least 20000. The product is formed in size_t to
    // avoid int overflow.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) return false;
    // Encoded in memory, then written whole like every other file.
    std::string bytes;
    // Captures nothing, so it converts to the plain function pointer that stb expects.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &bytes, width, height, 4, rgba.data(), width * 4) == 0) return false;
    std::string problem;
    if (AtomicFile::Write(path, bytes, problem)) return true;
    if (error != nullptr) *error = problem;
    return false;
}

}  // namespace Engine
