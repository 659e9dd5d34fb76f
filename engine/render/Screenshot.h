#pragma once
// PNG files from RGBA8 pixels (top row first).

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// Writes the file through Engine::AtomicFile; false (with `error`, when given, saying why) on failure.
bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
              std::string* error = nullptr);

}  // namespace Engine
