#pragma once
// The size of the screen (window or headless frame) in pixels.

namespace Engine {

class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
};

}  // namespace Engine
