#include "engine/core/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

std::string Reason() { return std::strerror(errno); }

// The folder part of a path ("." for a bare name).
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool AtomicFile::Write(const std::string& path, const std::string& bytes, std::string& error) {
    auto fail = [&](const std::string& what) {
        error = "cannot write " + path + ": " + what + " (an existing file is kept as it was)";
        return false;
    };
    if (path.empty()) return fail("no file name");
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) return fail("it is a folder, not a file");
    if (exists && !S_ISREG(existing.st_mode)) return fail("it is not a regular file");

    const std::string folder = FolderOf(path);
    const std::size_t slash = path.find_last_of('/');
    std::string temporary = folder + "/." + path.substr(slash == std::string::npos ? 0 : slash + 1) + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return fail("cannot create a temporary file in " + folder + ": " + Reason());
    auto abandon = [&](const std::string& what) {
        const int saved = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        errno = saved;
        return fail(what);
    };
    // A new file gets the usual permissions (0666 less the umask); a replaced one keeps its own.
    mode_t mode = existing.st_mode & 07777;
    if (!exists) {
#if defined(__EMSCRIPTEN__)
        // The browser's file system keeps no umask (umask() answers 0777 there, which would make the
        // file unreadable after the next page load).
        mode = 0644;
#else
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
#endif
    }
    if (::fchmod(fd, mode) != 0) return abandon("cannot set its permissions: " + Reason());
    if (!WriteAll(fd, bytes)) return abandon(Reason());
    if (::fsync(fd) != 0) return abandon("cannot flush it to the disk: " + Reason());
    if (::close(fd) != 0) {
        ::unlink(temporary.c_str());
        return fail(Reason());
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string reason = Reason();
        ::unlink(temporary.c_str());
        return fail("cannot replace it: " + reason);
    }
    // The rename itself lives in the folder: flushed too, so that it survives a power cut.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        const bool synced = ::fsync(folderFd) == 0 || errno == EINVAL;
        const std::string reason = Reason();
        ::close(folderFd);
        if (!synced) {
            error = "wrote " + path + " but cannot flush its folder to the disk: " + reason;
            return false;
        }
    }
    return true;
}

}  // namespace Engine
