#pragma once
// Where the tests find the built content root and the recipe sources (set by the test runner).

#include <filesystem>

namespace SoundCheck {

std::filesystem::path ContentSounds();  // <content root>/Sounds
std::filesystem::path RecipeFolder();   // <source>/content/sounds
std::filesystem::path ContentMusic();   // <content root>/Music

}  // namespace SoundCheck
