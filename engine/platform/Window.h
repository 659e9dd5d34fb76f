#pragma once
// The program's window with its GL context: GL 3.3 core, or GLES 3.0 where core GL is missing.
// Keeps Screen's size in step with the drawable size. SDL events are pumped by the input side.

#include <memory>
#include <string>

namespace Engine {

struct WindowSettings {
    std::string title = "Rollfire";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool forceGles = false;  // skip the GL 3.3 core attempt
};

class Window {
public:
    // Null (with `error` set) when no window or context can be made.
    static std::unique_ptr<Window> Create(const WindowSettings& settings, std::string* error);
    // Without an X or Wayland display (CI, tests), picks SDL's offscreen driver, which gives real GL
    // on an EGL pbuffer; call before Create. Keeps a driver chosen through SDL_VIDEODRIVER.
    static void UseOffscreenWithoutDisplay();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool IsGles() const { return gles; }
    // "4.5 (Core Profile) Mesa ..."
    const std::string& GlVersion() const { return glVersion; }
    // Drawable size in pixels; RefreshSize() reads it again and updates Screen.
    int Width() const { return width; }
    int Height() const { return height; }
    void RefreshSize();
    void SwapBuffers();
    void SetVsync(bool on);

private:
    struct Native;
    Window() = default;
    std::unique_ptr<Native> native;
    bool gles = false;
    std::string glVersion;
    int width = 0;
    int height = 0;
};

}  // namespace Engine
