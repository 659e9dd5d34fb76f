/*
 * Runs a scene in which a walking hero collects item stacks from the floor into a grid inventory
 * and can drop, save and reload them. Items are held either in `inventory` or in `world`: PickUp
 * moves them one way, Drop the other through Spawn, and ShowSlots has to follow a change of the
 * inventory because the slot widgets only mirror it. OnCreate must have built the hero and the
 * widgets first, since the other methods use those pointers unchecked. Save writes both containers
 * and the hero's position as one JSON text, and Load checks all of it before it touches the scene.
 */
#include "game/samples/inventory/InventoryDemo.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/animation/rigs/Character_Base.h"
#include "game/kit/Button_UI.h"
#include "game/samples/windows/DemoRig.h"
#include "game/samples/windows/DemoUi.h"
#include "game/services/SaveSystem.h"

using Quillfen::Utils::SaveSystem;

namespace KitDemos {

namespace {
const Engine::Color LIGHT = Engine::Color::FromBytes(0xCB, 0xF3, 0xF0);
constexpr float WORLD_LIMIT = 1000.0f;  // saved positions beyond this are refused

// The sprite key is built from the item's name, so "Coin" gives "ItemCoin"; renaming an item
// therefore needs a sprite of the matching name, as well as breaking older saves.
std::string SpriteOf(ItemType type) { return std::string("Item") + Inventory::Name(type); }

}  // namespace

void InventoryDemo::Register() { Engine::ComponentRegistry::Register<InventoryDemo>(); }

void InventoryDemo::OnCreate() {
    SaveSystem::Init();
    hero = &CreateRig(&GetTransform(), "Hero", {-30, -5, 0}, "PlayerBody");
    const struct {
        ItemType type;
        int amount;
        Engine::Vector3 at;
    } start[] = {
        {ItemType::Coin, 30, {-55, 10, 0}}, {ItemType::Coin, 35, {-45, 25, 0}}, {ItemType::Potion, 3, {-20, 25, 0}},
        {ItemType::Potion, 4, {-5, 10, 0}}, {ItemType::Sword, 1, {-50, -25, 0}}, {ItemType::Gem, 6, {-15, -25, 0}},
        {ItemType::Key, 1, {5, -15, 0}},
    };
    // These stacks do not wait for the hero to leave: it starts at (-30, -5), and the nearest one,
    // the gems at (-15, -25), is 25 units off, outside the pickup radius of 8.
    for (const auto& s : start) Spawn({s.type, s.amount}, s.at, false);

    Engine::Canvas& canvas = CreateCanvas(&GetTransform(), "Canvas", 0);
    Engine::Transform& ui = canvas.GetTransform();
    CreateText(ui, "Title", {0, 480}, {1400, 70}, "Inventory with world items", 44, LIGHT);
    CreateText(ui, "Hint", {0, 410}, {1700, 50}, "WASD walks over items to pick them up; click a slot to drop it; Save (F5), Load (F9).", 28, LIGHT);
    Engine::Image& panel = CreateBox(ui, "Inventory", {-330, 0}, {560, 520}, Engine::Color::White(), "Window", {1, 0.5f});
    CreateText(panel.GetTransform(), "title", {0, 226}, {500, 50}, "Inventory", 32, Engine::Color::FromBytes(0xF4, 0xF1, 0xDE));
    for (int i = 0; i < Inventory::SLOTS; ++i) {
        int column = i % Inventory::COLUMNS, row = i / Inventory::COLUMNS;
        // Slots run left to right, then down, in steps of 130 for boxes of 120, which leaves gaps
        // of 10. Slot 5 is column 1, row 1, so it sits at (-65, -50).
        Engine::Vector2 at{-195.0f + 130.0f * column, 80.0f - 130.0f * row};
        Engine::Image& slot = CreateBox(panel.GetTransform(), "slot" + std::to_string(i), at, {120, 120}, Engine::Color::White(), "InventorySlot");
        slot.Owner().AddComponent<Quillfen::Utils::Button_UI>()->ClickFunc = [this, i] { Drop(i); };
        Engine::Image& icon = CreateBox(slot.GetTransform(), "icon", {0, 0}, {90, 90}, Engine::Color::White());
        // The icon covers most of its slot, so it is kept out of pointer hits and the click
        // reaches the slot's button.
        icon.raycastTarget = false;
        // `icons` and `amounts` grow in step with the slot number; ShowSlots relies on index i
        // meaning slot i in both.
        icons.push_back(&icon);
        amounts.push_back(&CreateText(slot.GetTransform(), "amount", {16, -38}, {80, 36}, "", 28, Engine::Color::White(),
                                      Engine::TextAnchor::MiddleRight));
    }
    const struct {
        const char* name;
        float x;
        bool (InventoryDemo::*action)();
    } buttons[] = {{"Save", -130, &InventoryDemo::Save}, {"Load", 130, &InventoryDemo::Load}};
    for (const auto& b : buttons) {
        Engine::Image& button = CreateBox(panel.GetTransform(), b.name, {b.x, -330}, {240, 90}, Engine::Color::White(), "Button");
        CreateText(button.GetTransform(), "label", {0, 0}, {240, 90}, b.name, 34, Engine::Color::FromBytes(0x14, 0x18, 0x1F));
        // The member pointer is copied for the lambda, because `buttons` is a local array that is
        // gone by the time of a click.
        auto action = b.action;
        button.Owner().AddComponent<Quillfen::Utils::Button_UI>()->ClickFunc = [this, action] { (this->*action)(); };
    }
    status = &CreateText(ui, "Status", {0, -480}, {1600, 50}, "", 30, Engine::Color::FromBytes(0xFF, 0xD1, 0x66));
    ShowSlots();
}

// Builds the floor object with its sprite and amount label, and records it in `world`. With 64
// items lying there it returns without a word and the stack is lost, so callers holding a real
// stack must check for room first, as Drop and Load do.
void InventoryDemo::Spawn(ItemStack stack, Engine::Vector3 position, bool waitForLeave) {
    if (world.size() >= MAX_WORLD_ITEMS) return;
    Engine::SceneObject* object = Engine::SceneObject::Create(Inventory::Name(stack.type), &GetTransform());
    object->GetTransform().SetPosition(position);
    auto* sprite = object->AddComponent<Engine::SpriteRenderer>();
    sprite->sprite = DemoSprite(SpriteOf(stack.type));
    sprite->sortingOrder = 100;
    Engine::SceneObject* labelObject = Engine::SceneObject::Create("amount", &object->GetTransform());
    labelObject->GetTransform().SetLocalPosition({0, -3, 0});
    auto* label = labelObject->AddComponent<Engine::WorldText>();
    label->fontSize = 30;
    label->anchor = Engine::TextAnchor::UpperCenter;
    label->alignment = Engine::TextAlignment::Center;
    label->bold = true;
    label->sortingOrder = 101;
    world.push_back({stack, object, label, waitForLeave});
    // A single item shows no number; a stack of 6 reads "x6". PickUp repeats this rule when it
    // leaves a remainder.
    label->text = stack.amount > 1 ? "x" + std::to_string(stack.amount) : "";
}

// The records are cleared even when there is no current world, so `world` never keeps pointers to
// objects handed over for destruction.
void InventoryDemo::ClearWorld() {
    Engine::World* w = Engine::World::Current();
    for (WorldItem& item : world)
        if (w != nullptr) w->Destroy(item.object);
    world.clear();
}

// Movement comes before PickUp, so the distance test uses this frame's position. A load by F9 also
// comes before it, which is why loaded items must start out waiting: otherwise those near the hero
// would be taken in the same frame.
void InventoryDemo::OnUpdate() {
    Engine::Vector3 dir = WalkInput();
    if (dir.x != 0.0f || dir.y != 0.0f) {
        hero->GetTransform().SetPosition(hero->GetPosition() + dir * (SPEED * Engine::Time::DeltaTime()));
        hero->PlayMoveAnim(dir);
    } else {
        hero->PlayIdleAnim();
    }
    if (Engine::Input::GetKeyDown(Engine::KeyCode::F5)) Save();
    if (Engine::Input::GetKeyDown(Engine::KeyCode::F9)) Load();
    PickUp();
}

void InventoryDemo::PickUp() {
    Engine::Vector3 at = hero->GetPosition();
    bool changed = false;
    // The index moves on only when an item stays. Erasing shifts the next item into place i, and a
    // plain ++i would skip it.
    for (std::size_t i = 0; i < world.size();) {
        WorldItem& item = world[i];
        Engine::Vector3 d = item.object->GetTransform().Position() - at;
        bool near = d.x * d.x + d.y * d.y <= PICKUP_RADIUS * PICKUP_RADIUS;
        // Being seen once outside the radius ends the wait, so the next approach picks the item
        // up.
        if (!near) item.waitForLeave = false;
        if (!near || item.waitForLeave) {
            ++i;
            continue;
        }
        // Add may take only part of a stack. If 3 of 4 potions fit, `left` is 1: the slots are
        // redrawn, the floor keeps one potion with a blank label, and it waits for the hero to
        // leave.
        int left = inventory.Add(item.stack.type, item.stack.amount);
        if (left != item.stack.amount) changed = true;
        if (left > 0) {
            item.stack.amount = left;
            item.label->text = left > 1 ? "x" + std::to_string(left) : "";
            item.waitForLeave = true;  // the bag is full for it: no retry every frame
            ++i;
            continue;
        }
        if (Engine::World* w = Engine::World::Current()) w->Destroy(item.object);
        world.erase(world.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (changed) ShowSlots();
}

void InventoryDemo::Drop(int slot) {
    // Room is checked before Take empties the slot, because Spawn on a full floor would discard
    // the stack.
    if (world.size() >= MAX_WORLD_ITEMS) {
        Status("The floor is full: pick something up first.");
        return;
    }
    ItemStack stack = inventory.Take(slot);
    if (stack.Empty()) return;
    // The stack lands 4 units below the hero's position, inside the pickup radius of 8, so without
    // the wait PickUp would take it straight back.
    Spawn(stack, hero->GetPosition() + Engine::Vector3{0, -4, 0}, true);
    ShowSlots();
    Status(std::string("Dropped ") + Inventory::Name(stack.type) + " x" + std::to_string(stack.amount));
}

// Copies the inventory into the slot widgets. An empty slot hides its icon and keeps the old
// sprite, which is set again before the icon is next shown.
void InventoryDemo::ShowSlots() {
    for (int i = 0; i < Inventory::SLOTS; ++i) {
        const ItemStack& s = inventory.Slot(i);
        Engine::Image& icon = *icons[static_cast<std::size_t>(i)];
        icon.Owner().SetActive(!s.Empty());
        if (!s.Empty()) icon.sprite = DemoSprite(SpriteOf(s.type));
        amounts[static_cast<std::size_t>(i)]->text = s.amount > 1 ? std::to_string(s.amount) : "";
    }
}

void InventoryDemo::Status(const std::string& text) { status->text = text; }

bool InventoryDemo::Save() {
    // Starts as an explicit array, so an empty floor is saved as [] and not as null, which Load
    // would refuse. The wait flags are not saved.
    nlohmann::json items = nlohmann::json::array();
    for (const WorldItem& item : world) {
        Engine::Vector3 p = item.object->GetTransform().Position();
        items.push_back({{"item", Inventory::Name(item.stack.type)}, {"amount", item.stack.amount}, {"x", p.x}, {"y", p.y}});
    }
    Engine::Vector3 h = hero->GetPosition();
    nlohmann::json document = {{"inventory", inventory.ToJson()}, {"world", items}, {"hero", {h.x, h.y}}};
    if (!SaveSystem::Save(SAVE_NAME, document.dump(), true)) {
        Status("Could not save.");
        return false;
    }
    ++saves;
    Status("Saved.");
    return true;
}

// Everything is read into locals first and each failed check returns through `refuse`, so a
// damaged save leaves the inventory, the floor and the hero as they were.
bool InventoryDemo::Load() {
    std::optional<std::string> text = SaveSystem::Load(SAVE_NAME);
    if (!text) {
        Status("Nothing saved yet.");
        return false;
    }
    // With exceptions turned off, bad JSON yields a discarded value, which is not an object and so
    // fails the first check below.
    nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    std::string error;
    Inventory loaded;
    std::vector<std::pair<ItemStack, Engine::Vector3>> items;
    auto refuse = [&](const std::string& why) {
        Engine::Log::Error("InventoryDemo: save \"" + std::string(SAVE_NAME) + "\" refused: " + why);
        Status("The save is damaged; nothing loaded.");
        return false;
    };
    if (!document.is_object()) return refuse("not a JSON object");
    // `error` is still empty when the key is absent, as FromJson is then not called; that picks
    // between the two messages.
    if (!document.contains("inventory") || !loaded.FromJson(document["inventory"], error)) return refuse(error.empty() ? "no \"inventory\"" : error);
    const nlohmann::json* list = document.contains("world") ? &document["world"] : nullptr;
    // The limit equals Spawn's own, so after ClearWorld every listed item finds room and none is
    // dropped silently.
    if (list == nullptr || !list->is_array() || list->size() > MAX_WORLD_ITEMS) return refuse("\"world\" must be a list of at most 64 items");
    for (const nlohmann::json& e : *list) {
        if (!e.is_object() || !e.contains("item") || !e["item"].is_string() || !e.contains("amount") || !e["amount"].is_number_integer() ||
            !e.contains("x") || !e["x"].is_number() || !e.contains("y") || !e["y"].is_number())
            return refuse("a world item must be {\"item\", \"amount\", \"x\", \"y\"}");
        std::optional<ItemType> type = Inventory::FromName(e["item"].get<std::string>());
        // Read wide and narrowed only after the range check: 4294967297 squeezed into a 32-bit int
        // first would typically pass as 1.
        long long amount = e["amount"].get<long long>();
        double x = e["x"].get<double>(), y = e["y"].get<double>();
        if (!type) return refuse("unknown world item \"" + e["item"].get<std::string>() + "\"");
        if (amount < 1 || amount > Inventory::MaxStack(*type)) return refuse("world item amount out of range");
        // Written as a negated "within" test so that a NaN, which fails every comparison, is
        // refused as well.
        if (!(std::fabs(x) <= WORLD_LIMIT && std::fabs(y) <= WORLD_LIMIT)) return refuse("world item far outside the room");
        items.push_back({{*type, static_cast<int>(amount)}, {static_cast<float>(x), static_cast<float>(y), 0}});
    }
    // A save without "hero" is accepted and leaves the hero where it stands.
    Engine::Vector3 heroAt = hero->GetPosition();
    if (document.contains("hero")) {
        const nlohmann::json& h = document["hero"];
        if (!h.is_array() || h.size() != 2 || !h[0].is_number() || !h[1].is_number() || !(std::fabs(h[0].get<double>()) <= WORLD_LIMIT) ||
            !(std::fabs(h[1].get<double>()) <= WORLD_LIMIT))
            return refuse("\"hero\" must be [x, y] inside the room");
        heroAt = {h[0].get<float>(), h[1].get<float>(), 0};
    }
    // From here on nothing can be refused. The old floor items must go before the new ones are
    // spawned, or they would count towards the limit of 64.
    inventory = loaded;
    ClearWorld();
    hero->GetTransform().SetPosition(heroAt);
    // Items under the hero's feet wait until it steps away, as they did when saved.
    for (const auto& [stack, at] : items) Spawn(stack, at, true);
    ShowSlots();
    ++loads;
    Status("Loaded.");
    return true;
}

void InventoryDemo::WriteReport(nlohmann::json& out) const {
    out["inventory"] = inventory.ToJson()["slots"];
    nlohmann::json items = nlohmann::json::array();
    for (const WorldItem& item : world) items.push_back({{"item", Inventory::Name(item.stack.type)}, {"amount", item.stack.amount}});
    out["world"] = items;
    out["saves"] = saves;
    out["loads"] = loads;
}

}  // namespace KitDemos
