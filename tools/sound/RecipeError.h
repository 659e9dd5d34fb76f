#pragma once
// The one error a broken recipe raises: names the file, where in it, and what is wrong.

#include <stdexcept>
#include <string>

namespace SoundTool {

class RecipeError : public std::runtime_error {
public:
    // `where` is a path inside the recipe such as "layers[1].envelope.decay"; empty for the
    // file as a whole.
    RecipeError(const std::string& file, const std::string& where, const std::string& problem)
        : std::runtime_error(file + ": " + (where.empty() ? "" : where + ": ") + problem) {}
};

}  // namespace SoundTool
