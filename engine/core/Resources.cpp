#include "engine/core/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace Engine {
namespace {
std::string& RootPath() {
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
    if (relative.find('\\') != std::string::npos || relative.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        std::string part = relative.substr(start, end == std::string::npos ? std::string::npos : end - start);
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
    std::sort(names.begin(), names.end());
    return names;
}

bool Resources::ReadFile(const std::string& path, std::string& out) {
    out.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

bool Resources::ReadText(const std::string& relative, std::string& out) {
    std::string full = FullPath(relative);
    if (full.empty()) {
        out.clear();
        return false;
    }
    return ReadFile(full, out);
}

}  // namespace Engine
