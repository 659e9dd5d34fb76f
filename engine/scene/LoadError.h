#pragma once
// The one error a bad scene or template file produces: it names the file, the object path, the
// component and the field.

#include <stdexcept>
#include <string>

namespace Engine {

class LoadError : public std::runtime_error {
public:
    explicit LoadError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Engine
