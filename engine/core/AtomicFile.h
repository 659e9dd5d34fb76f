#pragma once
// Whole-file writes that never leave a part: every file the game writes (settings, saves, recordings,
// reports) goes through here, so that a crash, a full disk or a power cut leaves the old file or the
// new one, never a mix.

#include <string>

namespace Engine {

class AtomicFile {
public:
    // Writes `bytes` to a temporary file in the folder of `path`, flushes it to the disk, renames it
    // over `path` and flushes the folder. An existing file keeps its permission bits. False, with
    // `error` a sentence naming the file and the cause, when any step fails: the old file is then
    // untouched and the temporary file removed.
    static bool Write(const std::string& path, const std::string& bytes, std::string& error);
};

}  // namespace Engine
