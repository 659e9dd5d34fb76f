#pragma once
// Base64 (standard alphabet, "=" padding) as the container format stores its compressed text.

#include <string>

namespace V_AnimationSystem::Base64 {

std::string Encode(const std::string& bytes);
// Throws AnimLoadError on a character outside the alphabet or a bad length.
std::string Decode(const std::string& text);

}  // namespace V_AnimationSystem::Base64
