/*
 * Points the resource root at a new temporary folder for the object's lifetime, then puts the
 * earlier root back. Nested objects must therefore end in reverse order of creation.
 */
#include "tests/support/TempContent.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"

namespace TestSupport {

TempContent::TempContent() : previousRoot(Engine::Resources::Root()) {
    // mkdtemp overwrites the X characters in place, so it needs this writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "rollfire-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    root = made != nullptr ? made : pattern;
    Engine::Resources::SetRoot(root);
}

TempContent::~TempContent() {
    // The root is restored first, so it never names a folder that is already deleted.
    Engine::Resources::SetRoot(previousRoot);
    // With an error code remove_all reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::string TempContent::Write(const std::string& relative, const std::string& text) {
    std::filesystem::path path = std::filesystem::path(root) / relative;
    std::filesystem::create_directories(path.parent_path());
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

}  // namespace TestSupport
