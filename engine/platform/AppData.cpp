/*
 * Works out where the application's data lives, creates that folder and remembers its path. The
 * environment is read once, when FolderPath is first called, unless SetFolder replaces the result.
 * Folder tries to create the folder until one attempt succeeds, and returns the path even if it
 * fails.
 */
#include "engine/platform/AppData.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace Engine {
namespace {
std::string DefaultFolder() {
    if (const char* dir = std::getenv("ROLLFIRE_DATA_DIR"); dir != nullptr && dir[0] != '\0') return dir;
    // A relative XDG_DATA_HOME is skipped and HOME is used instead.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/rollfire";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + "/.local/share/rollfire";
}

std::string& FolderPath() {
    static std::string folder = DefaultFolder();
    return folder;
}
#if defined(__EMSCRIPTEN__)
// One write-back at a time; writes during one are taken by a single further write-back.
EM_JS(void, PersistBrowserFolder, (), {
    const state = Module.appDataSync || (Module.appDataSync = {running: false, again: false});
    if (state.running) {
        state.again = true;
        return;
    }
    state.running = true;
    FS.syncfs(false, function done(error) {
        if (error) console.warn('[warning] App data: cannot store the folder: ' + error);
        if (state.again) {
            state.again = false;
            // The running flag stays true, so a call made meanwhile sets again instead of starting
            // a second sync.
            FS.syncfs(false, done);
        } else {
            state.running = false;
        }
    });
});
#endif
}  // namespace

#if defined(__EMSCRIPTEN__)
void AppData::Persist() { PersistBrowserFolder(); }
#else
void AppData::Persist() {}
#endif

bool AppData::MakeFolders(const std::string& path) {
    // Starting at 1 skips a leading slash: "/a/b" makes "/a", then "/a/b". An empty path makes
    // nothing and returns true.
    for (std::size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            std::string part = path.substr(0, i);
            if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    }
    return true;
}

const std::string& AppData::Folder() {
    static bool made = false;
    if (!made) made = MakeFolders(FolderPath());
    return FolderPath();
}

void AppData::SetFolder(const std::string& folder) { FolderPath() = folder; }

}  // namespace Engine
