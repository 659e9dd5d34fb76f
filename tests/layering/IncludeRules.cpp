/*
 * Judges include lines by reading source text, without a preprocessor. CheckTree walks engine/ and
 * game/ under a root and passes each source file's text to CheckFile, which picks out the include
 * lines, turns relative paths into paths from the root and asks RuleBroken for a verdict.
 * Violations come back as data, ordered by path within each top folder, and Describe turns one
 * into a line for a report.
 */
#include "tests/layering/IncludeRules.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace Layering {
namespace {

namespace fs = std::filesystem;

const char* const LIBRARY_RULE = "game/ must not include SDL, GL, epoxy, OpenAL or Box2D";
const char* const GAME_RULE = "engine/ must not include game/";
const char* const APP_RULE = "engine/ and game/ must not include app/";

// Library headers by the first part of their include path.
const char* const LIBRARY_PREFIXES[] = {"SDL", "GL/",  "GLES",  "EGL/",  "KHR/",   "epoxy/",
                                        "AL/", "al.h", "alc.h", "efx.h", "box2d/", "Box2D/"};

// Searching backwards from position 0 can match only at index 0, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// A quoted relative include ("../../game/x.h") read from the source root, so that a relative path
// cannot step around the rules; other includes are returned as written.
std::string FromRoot(const std::string& file, const std::string& include, bool quoted) {
    if (!quoted || !(StartsWith(include, "./") || StartsWith(include, "../"))) return include;
    // The path is worked out from the text alone, so the header need not exist: in
    // engine/scene/World.cpp, "../../game/kit/Health.h" becomes "game/kit/Health.h", which the
    // prefix tests can judge.
    fs::path resolved = (fs::path(file).parent_path() / include).lexically_normal();
    return resolved.generic_string();
}

// Returns the first rule broken, or null, so one include gives at most one violation. Files
// outside engine/ and game/ get null.
const char* RuleBroken(const std::string& file, const std::string& target) {
    const bool inEngine = StartsWith(file, "engine/");
    const bool inGame = StartsWith(file, "game/");
    if (!inEngine && !inGame) return nullptr;
    if (StartsWith(target, "app/")) return APP_RULE;
    if (inEngine && StartsWith(target, "game/")) return GAME_RULE;
    if (inGame)
        for (const char* prefix : LIBRARY_PREFIXES)
            if (StartsWith(target, prefix)) return LIBRARY_RULE;
    return nullptr;
}

bool IsSource(const fs::path& path) {
    static const char* const EXTENSIONS[] = {".h", ".hpp", ".hh", ".inl", ".c", ".cc", ".cpp", ".cxx"};
    const std::string extension = path.extension().string();
    return std::any_of(std::begin(EXTENSIONS), std::end(EXTENSIONS), [&](const char* e) { return extension == e; });
}

}  // namespace

std::vector<Violation> CheckFile(const std::string& relative, const std::string& text) {
    static const std::regex INCLUDE(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Violation> found;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::size_t first = line.find_first_not_of(" \t");
        // A line whose first visible character is not # is passed over before the costlier regex
        // runs, which also skips includes commented out with //.
        if (first == std::string::npos || line[first] != '#') continue;
        std::smatch match;
        if (!std::regex_search(line, match, INCLUDE)) continue;
        const bool quoted = match[1] == "\"";
        const std::string written = match[2];
        if (const char* rule = RuleBroken(relative, FromRoot(relative, written, quoted)))
            found.push_back({relative, number, written, rule});
    }
    return found;
}

TreeCheck CheckTree(const std::string& root) {
    TreeCheck check;
    for (const char* top : {"engine", "game"}) {
        const fs::path base = fs::path(root) / top;
        // A missing folder adds nothing, so filesRead is the caller's sign that the walk found
        // files.
        if (!fs::is_directory(base)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(base))
            if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(entry.path());
        // Directory iteration has no set order; sorting keeps reports the same from run to run.
        std::sort(files.begin(), files.end());
        for (const fs::path& path : files) {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            ++check.filesRead;
            auto found = CheckFile(fs::relative(path, root).generic_string(), text.str());
            check.violations.insert(check.violations.end(), found.begin(), found.end());
        }
    }
    return check;
}

std::string Describe(const Violation& violation) {
    return violation.file + ":" + std::to_string(violation.line) + ": includes <" + violation.include +
           ">: " + violation.rule;
}

}  // namespace Layering
