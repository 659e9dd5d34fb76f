#pragma once
// Files of the content root, found by relative path as the game names them ("Sounds/Gun_Shot",
// "AnimationData/_Default/Animations/dBareHands_Idle"). Paths are checked: absolute paths and ".."
// segments are refused, so data can never reach outside the content root. Reads take regular files
// only (never a device, a FIFO or a folder) of at most MAX_FILE_BYTES.

#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

class Resources {
public:
    // The largest file a read accepts: far above any content file, scene or save, and a bound on
    // what a hostile path can make the game hold in memory.
    static constexpr std::size_t MAX_FILE_BYTES = 16u * 1024u * 1024u;
    // The problem a read reports for a file that does not exist.
    static constexpr const char* NOT_FOUND = "not found";

    static void SetRoot(const std::string& root);
    static const std::string& Root();

    // True when `relative` is a safe content path (no leading "/", no "..", no "\" or NUL).
    static bool IsSafePath(const std::string& relative);
    // Full path of a content file, or "" for an unsafe path.
    static std::string FullPath(const std::string& relative);
    static bool Exists(const std::string& relative);
    // Reads a whole content file; false (and `out` cleared) when the path is unsafe or ReadFile
    // refuses the file. `error`, when given, gets what is wrong as the end of a sentence
    // about the file ("not found", "is not a regular file", "is larger than 16 MiB").
    static bool ReadText(const std::string& relative, std::string& out, std::string* error = nullptr);
    // Names of the regular files directly inside a content folder, sorted by name; empty when the
    // folder is missing or the path is unsafe.
    static std::vector<std::string> ListFiles(const std::string& relativeFolder);
    // Reads any file by an ordinary path (a scene file given on the command line); false (and `out`
    // cleared) when it is missing, not a regular file, unreadable or larger than MAX_FILE_BYTES.
    static bool ReadFile(const std::string& path, std::string& out, std::string* error = nullptr);
};

}  // namespace Engine
