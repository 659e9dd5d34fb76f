/*
 * Creates the SDL window with its GL context and passes the drawable size on to Screen. Create
 * starts SDL video, tries the context kinds in turn, and fills in a Window only once one of them
 * works. The destructor takes the same things down in reverse order. UseOffscreenWithoutDisplay
 * works through environment variables that SDL reads when video starts, so it has no effect on a
 * video subsystem already running.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/GlDriverPin.h"
#include "engine/platform/GlHeaders.h"
#include "engine/platform/Screen.h"

namespace Engine {

struct Window::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

namespace {
#if defined(__EMSCRIPTEN__)
constexpr bool IS_BROWSER = true;
#else
constexpr bool IS_BROWSER = false;
#endif

// A window with a context of the asked kind, or none.
bool TryCreate(const WindowSettings& settings, bool gles, SDL_Window*& window, SDL_GLContext& context) {
    // GL attributes are global to SDL and outlast a failed attempt, so each attempt starts from
    // the defaults.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // No high-DPI drawable: pointer events arrive in window coordinates, and Screen must match them.
    Uint32 flags = SDL_WINDOW_OPENGL | (settings.resizable ? SDL_WINDOW_RESIZABLE : 0);
    window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                              settings.height, flags);
    if (window == nullptr) return false;
    context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        // The window was made for the attributes of this attempt, so the next attempt needs a new
        // one. Clearing the pointer keeps the caller from holding a destroyed window.
        SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
    return true;
}
}  // namespace

void Window::UseOffscreenWithoutDisplay() {
#if defined(__EMSCRIPTEN__)
    return;  // the page's canvas is the display
#endif
    // A display or an explicit driver choice leaves the environment as it is.
    if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr || std::getenv("SDL_VIDEODRIVER") != nullptr)
        return;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // SDL probes Wayland first and complains without a runtime folder.
    if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
        // The user id in the name gives each user of a shared temporary folder a separate runtime
        // folder.
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("rollfire-runtime-" + std::to_string(getuid()));
        std::error_code ignored;
        std::filesystem::create_directories(dir, ignored);
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ignored);
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    }
}

std::unique_ptr<Window> Window::Create(const WindowSettings& settings, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error != nullptr) *error = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // The browser has WebGL 2 (GLES 3.0) only.
    bool gles = settings.forceGles || IS_BROWSER;
    if (!TryCreate(settings, gles, window, context)) {
        // Only a failed core attempt has a fallback; if GLES was already the first choice, its
        // failure is final.
        if (!gles && TryCreate(settings, true, window, context)) {
            gles = true;
        } else {
            // The message is fetched before the subsystem is shut down, since later SDL calls may
            // replace it.
            if (error != nullptr) *error = std::string("no GL 3.3 core or GLES 3.0 context: ") + SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return nullptr;
        }
    }
    // Has to follow context creation, because that is what loads the driver.
    KeepGlDriverLoaded();
    std::unique_ptr<Window> result(new Window());
    result->native = std::make_unique<Native>();
    result->native->window = window;
    result->native->context = context;
    result->gles = gles;
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString returns null on an error, and a std::string must not be built from null.
    result->glVersion = version != nullptr ? version : "";
    result->SetVsync(true);
    result->RefreshSize();
    return result;
}

Window::~Window() {
    if (native == nullptr) return;
    // The context goes before the window it was created for, and the video subsystem goes last.
    SDL_GL_DeleteContext(native->context);
    SDL_DestroyWindow(native->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::RefreshSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(native->window, &w, &h);
    // An empty size is ignored, so the last usable one stays in force here and in Screen.
    if (w > 0 && h > 0) {
        width = w;
        height = h;
        Screen::SetSize(w, h);
    }
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(native->window); }

void Window::SetVsync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

}  // namespace Engine
