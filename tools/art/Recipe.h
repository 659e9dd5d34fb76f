#pragma once
// Sheet recipes (content/art/sheets/**/<Name>.json): reading, checking and expanding them into
// sprites with their layers, and the {{variable}} substitution every drawing goes through.

#include <array>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "tools/art/ArtTool.h"

namespace ArtTool {

using Json = nlohmann::ordered_json;

struct Layer {
    std::string svg;        // path relative to the art root, or empty
    std::string generator;  // generator name, or empty
    Json vars = Json::object();
    Json params = Json::object();
    std::uint64_t seed = 1;
    double opacity = 1.0;
    bool hasBox = false;
    std::array<double, 4> box{};  // where in the sprite the layer is drawn (default: all of it)
};

struct Sprite {
    std::string name;
    std::array<int, 4> rect{};  // x, y, w, h in pixels from the top-left
    std::array<double, 2> pivot{0.5, 0.5};
    Json points = Json::object();
    std::string flip;  // "", "horizontal", "vertical"
    Json vars = Json::object();
    std::vector<Layer> layers;
    int frame = 0, frames = 1;
    bool allowEmpty = false;
};

struct Sheet {
    std::string name;  // e.g. "Characters/Player"
    std::filesystem::path recipe;
    int width = 0, height = 0;
    int pixelsPerUnit = 20;
    Json vars = Json::object();
    std::vector<Sprite> sprites;
};

// The file's text and JSON; a missing file or invalid JSON is a RecipeError naming `context`.
std::string ReadText(const std::filesystem::path& path, const std::string& context);
Json ReadJson(const std::filesystem::path& path, const std::string& context);

// The recipe at recipePath (with its layout and overrides), checked: names unique, rects inside the
// sheet and not overlapping.
Sheet LoadSheet(const std::filesystem::path& artRoot, const std::filesystem::path& recipePath, const std::string& name);

// Every recipe under artRoot/sheets as (sheet name, path), sorted by name.
std::vector<std::pair<std::string, std::filesystem::path>> FindRecipes(const std::filesystem::path& artRoot);

// The palette's vars (artRoot/palette.json), or an empty object.
Json LoadPalette(const std::filesystem::path& artRoot);

// Replaces {{name}} with values from the scopes (first match wins), repeatedly so that a value may
// itself use variables.
std::string Substitute(std::string text, const std::vector<const Json*>& scopes, const std::string& context);

}  // namespace ArtTool
