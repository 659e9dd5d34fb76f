/*
 * Builds a nine-slot ability bar with a hero and drives both from an AbilityBar. Key presses and
 * button clicks meet in Use, which lets the AbilityBar accept or refuse the slot and then updates
 * the message and the hero's move. Each update handles keys, advances the cool-downs and copies
 * what is left into the dials, so OnCreate must have filled the dials first.
 */
#include "game/samples/abilities/HotkeyAbilityBarDemo.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/animation/rigs/Character_Base.h"
#include "game/kit/Button_UI.h"
#include "game/samples/windows/DemoRig.h"
#include "game/samples/windows/DemoUi.h"

namespace KitDemos {

namespace {
constexpr float SLOT_SIZE = 150.0f;
// Spacing is measured between slot centres, so slots 150 wide leave gaps of 20.
constexpr float SLOT_SPACING = 170.0f;

// The move the hero shows for each slot.
enum class Move { Punch, Kick, Roll, Jump, Win, Slide };
// Indexed by slot, in step with the ability list in the constructor: slot 4, "Slide", plays
// Move::Slide. Reordering one list means reordering the other.
constexpr Move MOVES[AbilityBar::MAX_SLOTS] = {Move::Punch, Move::Kick, Move::Roll, Move::Jump, Move::Slide,
                                               Move::Punch, Move::Kick, Move::Roll, Move::Win};
}  // namespace

HotkeyAbilityBarDemo::HotkeyAbilityBarDemo()
    : bar({{"Fireball", 3}, {"Frost nova", 5}, {"Blink", 2}, {"Leap", 4}, {"Slide", 1.5f},
           {"Thunder", 6}, {"Stone skin", 8}, {"Shadow step", 2.5f}, {"Rally", 9}}) {}

void HotkeyAbilityBarDemo::Register() { Engine::ComponentRegistry::Register<HotkeyAbilityBarDemo>(); }

void HotkeyAbilityBarDemo::OnCreate() {
    hero = &CreateRig(&GetTransform(), "Hero", {0, 4, 0}, "PlayerBody");
    Engine::Canvas& canvas = CreateCanvas(&GetTransform(), "Canvas", 0);
    Engine::Transform& ui = canvas.GetTransform();
    const Engine::Color light = Engine::Color::FromBytes(0xCB, 0xF3, 0xF0);
    CreateText(ui, "Title", {0, 480}, {1400, 70}, "Hotkey ability bar", 44, light);
    lastText = &CreateText(ui, "Last", {0, 320}, {1200, 60}, "Press 1-9 or click a slot.", 36, Engine::Color::FromBytes(0xFF, 0xD1, 0x66));
    // Centres the row on x = 0: with nine slots the first sits at -170 * 8 * 0.5 = -680 and the
    // last at 680.
    float first = -SLOT_SPACING * (bar.Count() - 1) * 0.5f;
    for (int k = 0; k < bar.Count(); ++k) {
        std::string name = "Slot" + std::to_string(k + 1);
        Engine::Image& slot = CreateBox(ui, name, {first + SLOT_SPACING * k, 190}, {SLOT_SIZE, SLOT_SIZE}, Engine::Color::White(),
                                        "AbilitySlot", {0.5f, 0});
        // The icon and the dial lie over the slot, so both give up raycasts to let clicks reach
        // the slot's button.
        CreateBox(slot.GetTransform(), "icon", {0, 0}, {110, 110}, Engine::Color::White(), "Ability" + std::to_string(k)).raycastTarget = false;
        Engine::Image& dial = CreateBox(slot.GetTransform(), "cooldown", {0, 0}, {126, 126}, Engine::Color(0.05f, 0.06f, 0.1f, 0.72f));
        dial.imageType = Engine::ImageType::Filled;
        dial.fillMethod = Engine::FillMethod::Radial360;
        dial.fillOrigin = 1;  // the shadow shrinks clockwise, the way a clock's hand sweeps
        dial.fillAmount = 0.0f;
        dial.raycastTarget = false;
        // Pushed in slot order, because OnUpdate and Dial look a dial up by its slot number.
        dials.push_back(&dial);
        CreateText(slot.GetTransform(), "key", {-52, 50}, {40, 40}, std::to_string(k + 1), 30, Engine::Color::White());
        CreateText(slot.GetTransform(), "name", {0, -100}, {170, 40}, bar.Get(k).name, 22, light);
        // k is captured by value, so each button keeps its own slot after the loop has moved on.
        slot.Owner().AddComponent<Quillfen::Utils::Button_UI>()->ClickFunc = [this, k] { Use(k); };
    }
    CreateText(ui, "Hint", {0, 410}, {1600, 50}, "A used ability waits out its cool-down: the dark pie shows what is left.", 28, light);
}

bool HotkeyAbilityBarDemo::Use(int slot) {
    if (!bar.TryUse(slot)) {
        ++refused;
        // An out-of-range slot still counts as refused, but it has no name to show, so the message
        // stays as it was.
        if (slot >= 0 && slot < bar.Count()) lastText->text = bar.Get(slot).name + " is cooling down";
        return false;
    }
    lastText->text = bar.Get(slot).name + "!";
    Engine::Vector3 right{1, 0, 0};
    switch (MOVES[slot]) {
        // The punch and the kick are given a callback that puts the hero back to idle; the other
        // moves are started without one.
        case Move::Punch: hero->PlayPunchAnimation(right, nullptr, [h = hero] { h->PlayIdleAnim(); }, 1.0f); break;
        case Move::Kick: hero->PlayKickAnimation(right, nullptr, [h = hero] { h->PlayIdleAnim(); }); break;
        case Move::Roll: hero->PlayDodgeAnimation(right); break;
        case Move::Jump: hero->PlayJumpAnim(right); break;
        case Move::Slide: hero->PlaySlidingAnimation(right); break;
        case Move::Win: hero->PlayWinAnimation(); break;
    }
    return true;
}

void HotkeyAbilityBarDemo::OnUpdate() {
    // Adding k to Alpha1 relies on the codes for the keys 1 to 9 being consecutive.
    for (int k = 0; k < bar.Count(); ++k)
        if (Engine::Input::GetKeyDown(static_cast<Engine::KeyCode>(static_cast<int>(Engine::KeyCode::Alpha1) + k))) Use(k);
    // Ticking after the keys means an ability used by key loses this frame's time at once: a 3 s
    // cool-down with a 0.03 s frame shows 0.99, not 1.
    bar.Tick(Engine::Time::DeltaTime());
    for (int k = 0; k < bar.Count(); ++k) dials[static_cast<std::size_t>(k)]->fillAmount = bar.CooldownFraction(k);
}

// Reports the live state of each slot along with the total of refused uses, whether they came from
// a key, a button or a direct call to Use.
void HotkeyAbilityBarDemo::WriteReport(nlohmann::json& out) const {
    nlohmann::json slots = nlohmann::json::array();
    for (int k = 0; k < bar.Count(); ++k)
        slots.push_back({{"name", bar.Get(k).name}, {"uses", bar.Uses(k)}, {"cooldown", bar.CooldownFraction(k)}, {"ready", bar.Ready(k)}});
    out["slots"] = slots;
    out["refused"] = refused;
}

}  // namespace KitDemos
