#pragma once
// A throw-away content root for tests: files written under a fresh temporary folder, which becomes
// the Resources root while the object lives.

#include <string>

namespace TestSupport {

class TempContent {
public:
    TempContent();
    ~TempContent();
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    // Writes `text` to `relative` (folders are made as needed); returns the full path.
    std::string Write(const std::string& relative, const std::string& text);
    const std::string& Root() const { return root; }

private:
    std::string root;
    std::string previousRoot;
};

}  // namespace TestSupport
