#pragma once
// PNG files from RGBA8 pixels (top row first).

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace Engine
