// Rollfire art tool: rasterises the SVG drawings of content/art with librsvg, adds procedural
// drawings (floor variation, blood, dirt, tracer), packs them into sheets with cairo and writes
// un-premultiplied RGBA PNGs with a JSON atlas beside each, plus a contact sheet.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace ArtTool {

// A broken recipe: the message names the file and what is wrong.
class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Straight (un-premultiplied) RGBA pixels, row 0 at the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

struct Options {
    std::filesystem::path artRoot;      // content/art
    std::filesystem::path contentRoot;  // the build's content root; textures go to <root>/Textures
    bool contactSheet = true;
    bool verbose = false;
};

// Generates every sheet of artRoot/sheets (and the contact sheet). Returns the relative paths of
// every written file (under contentRoot). Throws RecipeError for a broken recipe.
std::vector<std::string> GenerateAll(const Options& options);

// Lists the files generateAll would write, from the recipe names alone (for the build system).
std::vector<std::string> ListOutputs(const std::filesystem::path& artRoot, bool contactSheet);

// The "Sprite reference" tables of docs/content.md (markdown), from the recipes alone.
std::string SpriteTables(const std::filesystem::path& artRoot);

// Writes straight RGBA as PNG (no metadata, deterministic).
void WritePng(const std::filesystem::path& path, const Image& image);

}  // namespace ArtTool
