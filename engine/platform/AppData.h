#pragma once
// The application data folder: $ROLLFIRE_DATA_DIR, else $XDG_DATA_HOME/rollfire, else
// ~/.local/share/rollfire. Created on first use.

#include <string>

namespace Engine {

class AppData {
public:
    static const std::string& Folder();
    // For tests: use another folder from now on.
    static void SetFolder(const std::string& folder);
    // Creates a folder and its parents; false when that fails.
    static bool MakeFolders(const std::string& path);
    // Call after a file in the folder was written or replaced: in the browser the folder is a copy in
    // memory of the page's persistent storage, written back here; elsewhere files are already stored.
    static void Persist();
};

}  // namespace Engine
