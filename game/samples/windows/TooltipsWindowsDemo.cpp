/*
 * Builds a screen of icons that share one tooltip: two icons sit at the screen's borders and nine
 * in three draggable windows. Creation runs top down: the tooltip comes first because each icon is
 * handed a reference to it, then the back canvas with its texts and border icons, then the
 * windows. After that the icons and windows act through their own components, and this code only
 * reads the windows' order back for the report.
 */
#include "game/samples/windows/TooltipsWindowsDemo.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/samples/windows/DemoUi.h"
#include "game/samples/windows/Tooltip.h"

namespace KitDemos {

namespace {
struct IconEntry {
    const char* name;
    const char* sprite;
    const char* tooltip;
};

// Puts a 96 by 96 picture at an offset from the anchor and makes it a hover target. An offset of
// {-70, 0} from anchor {1, 0.5} lies 70 units in from the right border at mid height.
void AddIcon(Engine::Transform& parent, const IconEntry& entry, Engine::Vector2 position, Engine::Vector2 anchor, Tooltip& tooltip) {
    Engine::Image& icon = CreateBox(parent, entry.name, position, {96, 96}, Engine::Color::White(), entry.sprite, anchor);
    auto* target = icon.Owner().AddComponent<TooltipTarget>();
    target->text = entry.tooltip;
    target->tooltip = Engine::Ref<Tooltip>(&tooltip);
}
}  // namespace

void TooltipsWindowsDemo::Register() {
    Engine::ComponentRegistry::Register<TooltipsWindowsDemo>();
    Tooltip::Register();
    TooltipTarget::Register();
    DraggableWindow::Register();
}

void TooltipsWindowsDemo::OnCreate() {
    Engine::SceneObject* tipObject = Engine::SceneObject::Create("Tooltip", &GetTransform());
    Tooltip& tooltip = *tipObject->AddComponent<Tooltip>();

    Engine::Canvas& back = CreateCanvas(&GetTransform(), "Screen", 0);
    CreateText(back.GetTransform(), "Title", {0, 480}, {1400, 70}, "Tooltips and windows", 44, Engine::Color::FromBytes(0xCB, 0xF3, 0xF0));
    CreateText(back.GetTransform(), "Hint", {0, 410}, {1600, 50},
               "Hover an icon for its tooltip; drag a window by any part of it, a press brings it to the front.", 28,
               Engine::Color::FromBytes(0xCB, 0xF3, 0xF0));
    // Icons at the right and bottom borders: their tooltips turn back onto the screen.
    AddIcon(back.GetTransform(), {"EdgeRight", "ItemGem", "Gem at the right edge:\nits tooltip opens to the left."}, {-70, 0}, {1, 0.5f}, tooltip);
    AddIcon(back.GetTransform(), {"EdgeBottom", "ItemCoin", "Coin at the bottom:\nits tooltip opens upwards."}, {0, 70}, {0.5f, 0}, tooltip);

    // The icon count is fixed at three here and again in the loop below, so a fourth icon needs
    // both changed.
    struct WindowSpec {
        const char* title;
        Engine::Vector2 position;
        IconEntry icons[3];
    } specs[] = {
        {"Backpack", {-520, 60}, {{"Coin", "ItemCoin", "Gold coin\nStacks to 50."}, {"Potion", "ItemPotion", "Red potion\nHeals 20 health."},
                                  {"Sword", "ItemSword", "Short sword\nDamage 12."}}},
        {"Spells", {-60, -40}, {{"Fire", "Ability0", "Fireball\nCool-down 3 s."}, {"Frost", "Ability1", "Frost nova\nCool-down 5 s."},
                                 {"Blink", "Ability2", "Blink\nCool-down 2 s."}}},
        {"Treasure", {400, 120}, {{"Gem", "ItemGem", "Blue gem\nWorth 100 coins."}, {"Key", "ItemKey", "Brass key\nOpens the vault."},
                                   {"Chest", "ItemChest", "Old chest\nLocked."}}},
    };
    for (const WindowSpec& w : specs) {
        DraggableWindow& window = DraggableWindow::Create(&GetTransform(), w.title, w.position, {420, 300}, stack);
        windows.push_back(&window);
        // The x offsets come out as -120, 0 and 120, which leaves 24 units between neighbouring
        // 96-wide icons.
        for (int i = 0; i < 3; ++i) AddIcon(window.GetTransform(), w.icons[i], {-120.0f + 120.0f * i, -30}, {0.5f, 0.5f}, tooltip);
    }
}

std::vector<std::string> TooltipsWindowsDemo::Stacking() const {
    // Sorts a copy, so the member list keeps the order of creation.
    std::vector<DraggableWindow*> order = windows;
    std::sort(order.begin(), order.end(), [](const DraggableWindow* a, const DraggableWindow* b) { return a->Order() < b->Order(); });
    std::vector<std::string> titles;
    for (const DraggableWindow* w : order) titles.push_back(w->Owner().Name());
    return titles;
}

void TooltipsWindowsDemo::WriteReport(nlohmann::json& out) const { out["stacking"] = Stacking(); }

}  // namespace KitDemos
