#pragma once
// The "HotkeyAbilityBar" scene: nine abilities on the keys 1 to 9 and on the bar's buttons; each use
// plays a move on the hero and darkens its slot with a radial fill that turns back to clear as the
// cool-down runs out.

#include <vector>

#include "engine/scene/Component.h"
#include "game/samples/abilities/AbilityBar.h"

class Character_Base;

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace KitDemos {

class HotkeyAbilityBarDemo : public Engine::Component {
    ROLLFIRE_COMPONENT(HotkeyAbilityBarDemo)
public:
    HotkeyAbilityBarDemo();

    void OnCreate() override;
    void OnUpdate() override;

    // Uses the ability of slot 0…8; false when it is cooling down.
    bool Use(int slot);
    const AbilityBar& Bar() const { return bar; }
    // The slot's radial cool-down image.
    const Engine::Image& Dial(int slot) const { return *dials[static_cast<std::size_t>(slot)]; }

    void WriteReport(nlohmann::json& out) const override;
    static void Register();

private:
    AbilityBar bar;
    Character_Base* hero = nullptr;
    std::vector<Engine::Image*> dials;
    Engine::Text* lastText = nullptr;
    int refused = 0;
};

}  // namespace KitDemos
