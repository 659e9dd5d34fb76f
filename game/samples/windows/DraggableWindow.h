#pragma once
// A window on a canvas of its own: pressing anywhere on it brings it in front of the other windows
// of its stack, dragging moves it with the pointer, kept wholly on screen.

#include <string>

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace Engine {
class Canvas;
class RectTransform;
}  // namespace Engine

namespace KitDemos {

// The drawing order shared by one scene's windows: the front window has the highest order.
struct WindowStack {
    int baseOrder = 100;
    int top = 100;
};

class DraggableWindow : public Engine::Component, public Engine::PointerHandler {
    ROLLFIRE_COMPONENT(DraggableWindow)
public:
    WindowStack* stack = nullptr;  // set by the scene that builds the windows (it owns them)

    // A window named `title` centred at `position` (canvas units from the screen's centre), drawn
    // with the demos' sheet sprite `sprite`.
    static DraggableWindow& Create(Engine::Transform* parent, const std::string& title, Engine::Vector2 position,
                                   Engine::Vector2 size, WindowStack& stack, const std::string& sprite = "Window");
    Engine::Canvas& GetCanvas() const { return *canvas; }

    void BringToFront();
    int Order() const;
    // The window's panel (children go under it).
    Engine::RectTransform& Panel() const { return *panel; }

    void OnPointerDown(const Engine::UiPointer& pointer) override;
    void OnPointerDrag(const Engine::UiPointer& pointer) override;

    void WriteReport(nlohmann::json& out) const override;
    static void Register();

private:
    Engine::Canvas* canvas = nullptr;
    Engine::RectTransform* panel = nullptr;
    Engine::Vector2 lastPointer;
};

}  // namespace KitDemos
