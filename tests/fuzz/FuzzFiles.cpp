#include "tests/fuzz/FuzzFiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"
#include "engine/platform/AppData.h"

namespace FuzzFiles {

const std::string& Folder() {
    static const std::string folder = [] {
        // Memory-backed when there is such a folder: a disk file system flushes a file truncated and
        // rewritten (as every input is) on close, which would make the parsers wait on the disk.
        const char* tmp = std::getenv("TMPDIR");
        std::error_code error;
        std::string base = std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm"
                           : tmp != nullptr && tmp[0] != '\0'              ? tmp
                                                                           : "/tmp";
        std::string pattern = base + "/rollfire-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("fuzz: cannot make a folder");
            std::abort();
        }
        Engine::Resources::SetRoot(pattern);
        Engine::AppData::SetFolder(pattern);
        // The folder goes when the process ends normally; a crash keeps it next to its input. (The
        // handler runs after this string is destroyed: it keeps a copy of its own.)
        static const char* copy = strdup(pattern.c_str());
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(copy, error);
        });
        return pattern;
    }();
    return folder;
}

void Put(const std::string& relative, const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path path = std::filesystem::path(Folder()) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
}

}  // namespace FuzzFiles
