#pragma once
// A hover tooltip: a text box beside the pointer on its own top canvas, turned to the other side of
// the pointer where it would leave the screen, and kept wholly on screen; TooltipTarget shows it
// while the mouse is over its object.

#include <string>

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace Engine {
class Canvas;
class Image;
class Text;
}  // namespace Engine

namespace KitDemos {

class Tooltip : public Engine::Component {
    ROLLFIRE_COMPONENT(Tooltip)
public:
    static constexpr float GLYPH_WIDTH = 15.0f;  // canvas units per character at the tooltip's size
    static constexpr float TEXT_PADDING = 24.0f;
    static constexpr float LINE_HEIGHT = 38.0f;
    static constexpr Engine::Vector2 OFFSET{24.0f, -24.0f};  // from the pointer to the box's near corner

    // The centre of a box of `size` for the pointer at `pointer`, both in canvas units from the lower
    // left of a canvas of `canvasSize`: below right of the pointer, flipped left or up where it would
    // cross the border, then clamped inside.
    static Engine::Vector2 Placement(Engine::Vector2 pointer, Engine::Vector2 size, Engine::Vector2 canvasSize);

    void OnCreate() override;
    void OnUpdate() override;
    void Show(const std::string& text);
    void Hide();
    bool Visible() const;
    const std::string& Shown() const { return shown; }
    // The box's corners in canvas units from the lower left.
    Engine::Vector2 BoxMin() const;
    Engine::Vector2 BoxMax() const;

    void WriteReport(nlohmann::json& out) const override;
    static void Register();

private:
    void Follow();

    Engine::Canvas* canvas = nullptr;
    Engine::Image* box = nullptr;
    Engine::Text* label = nullptr;
    std::string shown;
};

class TooltipTarget : public Engine::Component, public Engine::PointerHandler {
    ROLLFIRE_COMPONENT(TooltipTarget)
public:
    std::string text;
    Engine::Ref<Tooltip> tooltip;

    void OnPointerHover(bool over) override;
    // Presses and drags go on to the nearest handler above (an icon on a window drags the window).
    void OnPointerDown(const Engine::UiPointer& pointer) override;
    void OnPointerDrag(const Engine::UiPointer& pointer) override;
    void OnDisable() override;

    static void Register();

private:
    Engine::PointerHandler* HandlerAbove() const;
};

}  // namespace KitDemos
