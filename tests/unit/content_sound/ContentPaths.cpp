/*
 * Turns environment variables into folder paths, reading them afresh on each call. An unset or
 * empty variable throws with its name, since an empty root would quietly become a relative path
 * such as "Sounds".
 */
#include "tests/unit/content_sound/ContentPaths.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace SoundCheck {
namespace {
std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') throw std::runtime_error(std::string(name) + " is not set; run through ctest");
    return value;
}
}  // namespace

std::filesystem::path ContentSounds() { return FromEnvironment("ROLLFIRE_CONTENT") / "Sounds"; }
std::filesystem::path ContentMusic() { return FromEnvironment("ROLLFIRE_CONTENT") / "Music"; }
std::filesystem::path RecipeFolder() { return FromEnvironment("ROLLFIRE_SOURCE") / "content" / "sounds"; }

}  // namespace SoundCheck
