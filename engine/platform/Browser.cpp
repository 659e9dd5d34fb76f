#include "engine/platform/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Log.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

extern char** environ;

namespace Engine {
namespace {
bool headlessRun = true;

bool IsWebAddress(const std::string& url) {
    if (!(url.starts_with("https://") || url.starts_with("http://"))) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return true;
}
}  // namespace

void Browser::SetHeadless(bool headless) { headlessRun = headless; }

bool Browser::OpenUrl(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Browser: refused to open '" + url + "'");
        return false;
    }
    if (headlessRun) {
        Log::Info("Browser: open " + url);
        return true;
    }
#if defined(__EMSCRIPTEN__)
    // A new tab; without its opener it cannot reach back into the game's page.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
    return true;
#else
    char opener[] = "xdg-open";
    std::string argument = url;
    char* argv[] = {opener, argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("Browser: xdg-open is not available");
        return false;
    }
    // xdg-open hands over to the browser and exits; reap it without blocking the frame for long.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
#endif
}

}  // namespace Engine
