#pragma once
// Renders every recipe of a folder into WAV clips: one file per variant, named after it.

#include <filesystem>
#include <string>
#include <vector>

namespace SoundTool {

struct GeneratedClip {
    std::string name;
    std::string recipeFile;
    std::size_t samples = 0;
};

// Reads the recipes (each path a recipe file, or a folder standing for every *.json in it, in
// name order) and writes `<clip>.wav` into `out`, creating it. All recipes are read and checked
// before anything is written, so a broken recipe leaves the previous clips alone. Throws
// RecipeError naming the file and the problem.
std::vector<GeneratedClip> Generate(const std::vector<std::filesystem::path>& recipes, const std::filesystem::path& out);

}  // namespace SoundTool
