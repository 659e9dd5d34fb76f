#pragma once
// How the program was asked to run; engine systems read it when they are installed.

#include <string>

#include "engine/platform/Screen.h"

namespace Engine {

struct EngineOptions {
    bool headless = true;       // no window: null rendering and silent audio
    int screenWidth = 1920;     // pixels
    int screenHeight = 1080;
    SafeAreaInsets safeArea;     // pixels kept free at each edge (notches, system bars)
    std::string screenshotPath;  // write a PNG of the last frame there ("" for none)
};

}  // namespace Engine
