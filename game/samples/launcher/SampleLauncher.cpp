/*
 * Fills the launcher with one button per catalogue entry and lays them out in columns. OnCreate
 * builds the buttons without positions; Place sets these, and OnUpdate calls it again only when
 * the parent area turns between portrait and landscape. `entries`, `available` and `buttons` are
 * filled in the same order, so an index means the same sample in each.
 */
#include "game/samples/launcher/SampleLauncher.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/samples/common/DebugButton.h"

namespace Samples {

void SampleLauncher::Register() { Engine::ComponentRegistry::Register<SampleLauncher>(); }

void SampleLauncher::OnCreate() {
    entries = SampleCatalog::Load();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        bool inBuild = Engine::SceneManager::BuildIndexOf(entries[i].scene) >= 0;
        available.push_back(inBuild);
        AddEntry(entries[i], inBuild);
    }
    // Places the buttons at once instead of leaving them stacked until the first update.
    OnUpdate();
}

void SampleLauncher::OnUpdate() {
    const auto* rect = Owner().GetComponent<Engine::RectTransform>();
    if (rect == nullptr) return;
    Engine::UiRect area = rect->ParentRect();
    bool portrait = area.size.y > area.size.x;
    if (static_cast<int>(portrait) != placedPortrait) Place(portrait);
}

void SampleLauncher::Place(bool portrait) {
    // Stored before the early return below, so an empty list is not placed again every frame.
    placedPortrait = portrait ? 1 : 0;
    // Columns of `rows` entries, centred as a group.
    const int count = static_cast<int>(buttons.size());
    // Landscape fills columns of 9. Portrait rounds half the count up, so 7 entries give 4 rows;
    // no entries give 0, which must not reach the divisions below.
    const int rows = portrait ? (count + PORTRAIT_COLUMNS - 1) / PORTRAIT_COLUMNS : ROWS;
    if (rows == 0) return;
    const int columns = (count + rows - 1) / rows;
    for (int index = 0; index < count; ++index) {
        Engine::RectTransform* button = buttons[static_cast<std::size_t>(index)].Get();
        if (button == nullptr) continue;
        const int column = index / rows;
        const int row = index % rows;
        // Columns spread evenly around x = 0 and rows go down from the top. With 20 entries there
        // are 3 columns at -620, 0 and 620, and index 10 is column 1, row 1, at (0, -88).
        button->SetAnchoredPosition(
            {(static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) * COLUMN_SPACING,
             -static_cast<float>(row) * ROW_SPACING});
    }
}

void SampleLauncher::AddEntry(const SampleEntry& entry, bool inBuild) {
    Engine::Vector2 position;
    std::string scene = entry.scene;
    DebugButtonLook look;
    look.size = {600, 80};
    look.anchor = {0.5f, 1};
    Quillfen::Utils::Button_UI* kit =
        CreateDebugButton(GetTransform(), position, "", [scene] { Engine::SceneManager::LoadScene(scene); }, look);
    Engine::SceneObject& object = kit->Owner();
    object.SetName(scene);
    buttons.emplace_back(object.GetComponent<Engine::RectTransform>());
    // The button's own label is replaced by a name line and a description line.
    if (Engine::Transform* label = object.GetTransform().Find("text")) label->Owner().SetActive(false);
    auto line = [&object](const char* name, const std::string& text, float y, float size, bool bold, Engine::Color color) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name, &object.GetTransform());
        auto* rect = o->AddComponent<Engine::RectTransform>();
        rect->SetAnchorMin({0, 0.5f});
        rect->SetAnchorMax({1, 0.5f});
        rect->SetAnchoredPosition({14, y});
        // The anchors span the button's width, so -60 means 60 less than it: 540 of the 600.
        rect->SetSizeDelta({-60, 36});
        auto* t = o->AddComponent<Engine::Text>();
        t->text = text;
        t->fontSize = size;
        t->bold = bold;
        t->alignment = Engine::TextAnchor::MiddleLeft;
        t->color = color;
        t->raycastTarget = false;
    };
    Engine::Color ink = Engine::Color::FromBytes(0x14, 0x18, 0x1F);
    line("name", entry.scene, 16, 30, true, ink);
    line("description", inBuild ? entry.description : "Not in this build.", -18, 21, false,
         inBuild ? Engine::Color::FromBytes(0x3B, 0x41, 0x4D) : Engine::Color::FromBytes(0x8A, 0x2A, 0x15));
    // The button was created with a handler that loads the scene, so that is removed as well as
    // the button being disabled.
    if (!inBuild) {
        kit->ClickFunc = nullptr;
        if (auto* button = object.GetComponent<Engine::Button>()) button->interactable = false;
    }
}

}  // namespace Samples
