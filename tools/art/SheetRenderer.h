#pragma once
// Draws one sheet: every sprite's layers (SVG drawings through librsvg, procedural generators)
// into its rect, mirrored when asked, checked for empty rects; writes the PNG and the atlas.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/art/Recipe.h"

namespace ArtTool {

struct GeneratedSheet {
    std::string name;
    Image image;
    std::size_t sprites = 0;
};

// Writes Textures/<name>.png and .json under contentRoot and appends their relative paths to
// `written`. Throws RecipeError for a missing or broken drawing, an unknown generator or an empty
// rect.
GeneratedSheet RenderSheet(const std::filesystem::path& artRoot, const Sheet& sheet, const Json& palette,
                           const std::filesystem::path& contentRoot, std::vector<std::string>& written);

}  // namespace ArtTool
