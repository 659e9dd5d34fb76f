#pragma once
// The "Samples" scene's list: one button per entry of the sample catalogue, with the scene's name and
// its one-line description; a click opens the scene. An entry whose scene is not in the build list
// is shown disabled.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/samples/launcher/SampleCatalog.h"

namespace Samples {

class SampleLauncher : public Engine::Component {
    ROLLFIRE_COMPONENT(SampleLauncher)
public:
    static constexpr int ROWS = 9;
    static constexpr float COLUMN_SPACING = 620;
    static constexpr float ROW_SPACING = 88;

    void OnCreate() override;

    // The entries shown and whether each can be opened, in list order.
    const std::vector<SampleEntry>& Entries() const { return entries; }
    const std::vector<bool>& Available() const { return available; }

    static void Register();

private:
    void AddEntry(const SampleEntry& entry, int index, int count, bool inBuild);

    std::vector<SampleEntry> entries;
    std::vector<bool> available;
};

}  // namespace Samples
