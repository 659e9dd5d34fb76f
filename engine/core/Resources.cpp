/*
 * Maps relative content names to paths under one root and loads whole files into strings. FullPath
 * is the gate: it runs IsSafePath and gives an empty string for a refused path, which Exists,
 * ListFiles and ReadText test before they touch the disk. ReadText then hands the full path to
 * ReadFile, which takes ordinary paths without that check. The root is shared static state, so
 * SetRoot changes where later calls look.
 */
#include "engine/core/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace Engine {
namespace {
std::string& RootPath() {
    // The environment is read once, on the first call; a later change to the variable has no
    // effect, while SetRoot still replaces the string.
    static std::string root = [] {
        const char* env = std::getenv("ROLLFIRE_CONTENT");
        return std::string(env != nullptr ? env : "content");
    }();
    return root;
}
}  // namespace

void Resources::SetRoot(const std::string& root) { RootPath() = root; }
const std::string& Resources::Root() { return RootPath(); }

bool Resources::IsSafePath(const std::string& relative) {
    if (relative.empty() || relative[0] == '/') return false;
    // A NUL would end the path early at c_str(), so the path opened would differ from the one
    // checked.
    if (relative.find('\\') != std::string::npos || relative.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        std::string part = relative.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Whole segments are compared: "a/../b" is refused at its second segment, while "a..b"
        // passes.
        if (part == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

std::string Resources::FullPath(const std::string& relative) {
    if (!IsSafePath(relative)) return {};
    return RootPath() + "/" + relative;
}

bool Resources::Exists(const std::string& relative) {
    std::string full = FullPath(relative);
    struct stat info {};
    return !full.empty() && stat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<std::string> Resources::ListFiles(const std::string& relativeFolder) {
    std::vector<std::string> names;
    std::string full = FullPath(relativeFolder);
    if (full.empty()) return names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(full, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error)) names.push_back(it->path().filename().string());
    // Directory iteration has no fixed order, so sorting keeps the result the same from run to
    // run.
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

bool Refuse(std::string& out, std::string* error, const std::string& problem) {
    out.clear();
    if (error != nullptr) *error = problem;
    return false;
}

std::string TooLarge() { return "is larger than " + std::to_string(Resources::MAX_FILE_BYTES / (1024 * 1024)) + " MiB"; }

// Closes the descriptor on every way out.
struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        if (fd >= 0) close(fd);
    }
};

}  // namespace

bool Resources::ReadFile(const std::string& path, std::string& out, std::string* error) {
    out.clear();
    // Non-blocking, so that opening a FIFO cannot wait for a writer; the type is checked on the
    // opened file itself, so nothing can be swapped in between.
    FileDescriptor file{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) return Refuse(out, error, errno == ENOENT ? NOT_FOUND : "cannot be opened");
    struct stat info {};
    if (fstat(file.fd, &info) != 0) return Refuse(out, error, "cannot be read");
    if (!S_ISREG(info.st_mode)) return Refuse(out, error, "is not a regular file");
    // Checked before the resize, so an oversized file costs no memory.
    if (static_cast<unsigned long long>(info.st_size) > MAX_FILE_BYTES)
        return Refuse(out, error, TooLarge());
    out.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    // Reads on past the size seen at open (a file still being written) up to the cap, no further.
    char extra[4096];
    for (;;) {
        // Fills the size seen at open first, then probes with the spare buffer; an empty file goes
        // straight to the probe.
        ssize_t got = filled < out.size() ? read(file.fd, out.data() + filled, out.size() - filled)
                                          : read(file.fd, extra, sizeof extra);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Refuse(out, error, "cannot be read");
        if (got == 0) break;
        if (filled < out.size()) {
            filled += static_cast<std::size_t>(got);
            continue;
        }
        // A file of exactly 16 MiB passes; one more byte found here refuses it.
        if (out.size() + static_cast<std::size_t>(got) > MAX_FILE_BYTES)
            return Refuse(out, error, TooLarge());
        out.append(extra, static_cast<std::size_t>(got));
        filled = out.size();
    }
    // A file that shrank after fstat ends early: 100 bytes expected and 60 read leaves 60, without
    // 40 trailing zeros.
    out.resize(filled);
    return true;
}

bool Resources::ReadText(const std::string& relative, std::string& out, std::string* error) {
    std::string full = FullPath(relative);
    if (full.empty()) return Refuse(out, error, "is not a safe content path");
    return ReadFile(full, out, error);
}

}  // namespace Engine
