#pragma once
// Quick on-screen messages for demonstration scenes: rising world texts.

#include <string>

#include "engine/core/Vector3.h"

namespace Quillfen::Utils {

class QFDebug {
public:
    static void TextPopup(const std::string& text, Engine::Vector3 position);
    // The same at the pointer's world position.
    static void TextPopupMouse(const std::string& text);
};

}  // namespace Quillfen::Utils
