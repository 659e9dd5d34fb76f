#pragma once
// Reads recipes from their JSON text. Every key is checked: unknown keys, wrong types and values
// out of range raise RecipeError with the file and the path of the offending value.

#include <filesystem>
#include <string>

#include "tools/sound/Recipe.h"

namespace SoundTool {

// `file` is only used in messages and stored in the recipe.
Recipe ParseRecipe(const std::string& text, const std::string& file);
Recipe LoadRecipe(const std::filesystem::path& path);

}  // namespace SoundTool
