#pragma once
// The "Samples" scene's list: one button per entry of the sample catalogue, with the scene's name and
// its one-line description; a click opens the scene. An entry whose scene is not in the build list
// is shown disabled. On a portrait screen the entries reflow into two columns.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/samples/launcher/SampleCatalog.h"

namespace Samples {

class SampleLauncher : public Engine::Component {
    ROLLFIRE_COMPONENT(SampleLauncher)
public:
    static constexpr int ROWS = 9;
    static constexpr int PORTRAIT_COLUMNS = 2;
    static constexpr float COLUMN_SPACING = 620;
    static constexpr float ROW_SPACING = 88;

    void OnCreate() override;
    void OnUpdate() override;

    // The entries shown and whether each can be opened, in list order.
    const std::vector<SampleEntry>& Entries() const { return entries; }
    const std::vector<bool>& Available() const { return available; }

    static void Register();

private:
    void AddEntry(const SampleEntry& entry, bool inBuild);
    void Place(bool portrait);

    std::vector<SampleEntry> entries;
    std::vector<bool> available;
    std::vector<Engine::Ref<Engine::RectTransform>> buttons;
    int placedPortrait = -1;  // unknown until the first placement
};

}  // namespace Samples
