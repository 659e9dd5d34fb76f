#pragma once
// Files of the content root, found by relative path as the game names them ("Sounds/Gun_Shot",
// "AnimationData/_Default/Animations/dBareHands_Idle"). Paths are checked: absolute paths and ".."
// segments are refused, so data can never reach outside the content root.

#include <string>
#include <vector>

namespace Engine {

class Resources {
public:
    static void SetRoot(const std::string& root);
    static const std::string& Root();

    // True when `relative` is a safe content path (no leading "/", no "..", no "\" or NUL).
    static bool IsSafePath(const std::string& relative);
    // Full path of a content file, or "" for an unsafe path.
    static std::string FullPath(const std::string& relative);
    static bool Exists(const std::string& relative);
    // Reads a whole file; false (and `out` cleared) when it is missing or the path is unsafe.
    static bool ReadText(const std::string& relative, std::string& out);
    // Names of the regular files directly inside a content folder, sorted by name; empty when the
    // folder is missing or the path is unsafe.
    static std::vector<std::string> ListFiles(const std::string& relativeFolder);
    // Reads any file by an ordinary path (a scene file given on the command line).
    static bool ReadFile(const std::string& path, std::string& out);
};

}  // namespace Engine
