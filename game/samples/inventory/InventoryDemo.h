#pragma once
// The "InventoryWorldItems" scene: items lie in the world; walking the hero (WASD or the joystick)
// over one picks it up into the 4 × 3 inventory on the right, stacking; clicking a slot drops its
// stack back at the hero's feet. "Save" (F5) writes the inventory and the world's items with the
// kit's SaveSystem, "Load" (F9) puts both back.

#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "game/samples/inventory/Inventory.h"

class Character_Base;

namespace Engine {
class Image;
class SceneObject;
class Text;
class WorldText;
}  // namespace Engine

namespace KitDemos {

class InventoryDemo : public Engine::Component {
    ROLLFIRE_COMPONENT(InventoryDemo)
public:
    static constexpr const char* SAVE_NAME = "inventory";
    static constexpr float PICKUP_RADIUS = 8.0f;
    static constexpr float SPEED = 30.0f;
    static constexpr std::size_t MAX_WORLD_ITEMS = 64;

    struct WorldItem {
        ItemStack stack;
        Engine::SceneObject* object = nullptr;
        Engine::WorldText* label = nullptr;
        // A dropped stack waits until the hero has stepped away before it can be picked up again.
        bool waitForLeave = false;
    };

    void OnCreate() override;
    void OnUpdate() override;

    void Drop(int slot);
    bool Save();
    bool Load();
    const Inventory& Items() const { return inventory; }
    const std::vector<WorldItem>& World() const { return world; }

    void WriteReport(nlohmann::json& out) const override;
    static void Register();

private:
    void Spawn(ItemStack stack, Engine::Vector3 position, bool waitForLeave);
    void ClearWorld();
    void PickUp();
    void ShowSlots();
    void Status(const std::string& text);

    Inventory inventory;
    std::vector<WorldItem> world;
    Character_Base* hero = nullptr;
    std::vector<Engine::Image*> icons;
    std::vector<Engine::Text*> amounts;
    Engine::Text* status = nullptr;
    int saves = 0;
    int loads = 0;
};

}  // namespace KitDemos
