#pragma once
// Raised while reading animation data that cannot be parsed; the loaders catch it per resource, log
// "Load Failed: " with its text and go on with the other resources.

#include <stdexcept>
#include <string>

namespace V_AnimationSystem {

class AnimLoadError : public std::runtime_error {
public:
    explicit AnimLoadError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace V_AnimationSystem
