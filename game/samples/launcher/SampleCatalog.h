#pragma once
// The list of sample scenes shown by the launcher, read from "config/samples.json":
//   {"samples": [{"scene": "QuestPointers", "description": "Arrows at the screen border point at quests."}, ...]}

#include <string>
#include <vector>

namespace Samples {

struct SampleEntry {
    std::string scene;
    std::string description;
};

class SampleCatalog {
public:
    static constexpr const char* PATH = "config/samples.json";
    static constexpr std::size_t MAX_ENTRIES = 27;  // three columns of nine on the launcher
    static constexpr std::size_t MAX_TEXT = 120;

    // The entries of `jsonText`; a bad entry is left out with one logged line naming it, a bad
    // document gives an empty list with one line.
    static std::vector<SampleEntry> Parse(const std::string& jsonText, const std::string& source = PATH);
    // The entries of the content file; empty (logged) when it is missing or bad.
    static std::vector<SampleEntry> Load();
};

}  // namespace Samples
