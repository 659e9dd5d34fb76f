#pragma once
// How the program was asked to run; engine systems read it when they are installed.

#include <string>

namespace Engine {

struct EngineOptions {
    bool headless = true;       // no window: null rendering and silent audio
    int screenWidth = 1920;     // pixels
    int screenHeight = 1080;
    std::string screenshotPath;  // write a PNG of the last frame there ("" for none)
};

}  // namespace Engine
