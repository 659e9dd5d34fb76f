/*
 * Gives each window its own canvas, so that raising a window means changing one sorting order.
 * Create builds canvas, panel and title and attaches the component to the panel. A press raises
 * the window and records the pointer, and the drags that follow move the panel by the difference
 * from that record. The windows of a scene share one WindowStack, whose top is the highest order
 * handed out so far.
 */
#include "game/samples/windows/DraggableWindow.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/samples/windows/DemoUi.h"

namespace KitDemos {

void DraggableWindow::Register() { Engine::ComponentRegistry::Register<DraggableWindow>(); }

DraggableWindow& DraggableWindow::Create(Engine::Transform* parent, const std::string& title, Engine::Vector2 position,
                                         Engine::Vector2 size, WindowStack& stack, const std::string& sprite) {
    // Raising top first opens the new window in front of the earlier ones.
    Engine::Canvas& canvas = CreateCanvas(parent, title + " window", ++stack.top);
    Engine::Image& body = CreateBox(canvas.GetTransform(), title, position, size, Engine::Color::White(), sprite);
    // The title's centre sits 34 units below the top edge: a height of 400 gives y = 166.
    CreateText(body.GetTransform(), "title", {0, size.y * 0.5f - 34}, {size.x - 40, 50}, title, 32,
               Engine::Color::FromBytes(0xF4, 0xF1, 0xDE));
    auto* window = body.Owner().AddComponent<DraggableWindow>();
    // Kept as a pointer, so the stack has to outlive the window.
    window->stack = &stack;
    window->canvas = &canvas;
    window->panel = &body.Rect();
    return *window;
}

int DraggableWindow::Order() const { return canvas != nullptr ? canvas->sortingOrder : 0; }

void DraggableWindow::BringToFront() {
    // The front window returns here, so repeated presses do not use up orders. With windows at 101
    // and 102, pressing the first moves it to 103 and top follows.
    if (canvas == nullptr || stack == nullptr || canvas->sortingOrder == stack->top) return;
    canvas->sortingOrder = ++stack->top;
}

void DraggableWindow::OnPointerDown(const Engine::UiPointer& pointer) {
    BringToFront();
    lastPointer = pointer.screenPosition;
}

void DraggableWindow::OnPointerDrag(const Engine::UiPointer& pointer) {
    if (panel == nullptr || canvas == nullptr) return;
    // Pointer positions are in screen pixels and panel positions in canvas units: at a scale of
    // 0.5, 10 pixels are 20 units. A scale of 0 is replaced by 1 to avoid dividing by it.
    float scale = canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
    Engine::Vector2 moved = (pointer.screenPosition - lastPointer) * (1.0f / scale);
    lastPointer = pointer.screenPosition;
    // Centre-anchored: the window's centre may go half the free room either way.
    Engine::Vector2 room = (canvas->Rect().Rect().size - panel->SizeDelta()) * 0.5f;
    // A window larger than the canvas would give negative room and reversed limits, which
    // std::clamp does not allow; with 0 it stays centred. A 600 wide panel on a 1920 wide canvas
    // may move 660 either way.
    room = {std::max(room.x, 0.0f), std::max(room.y, 0.0f)};
    Engine::Vector2 at = panel->AnchoredPosition() + moved;
    panel->SetAnchoredPosition({std::clamp(at.x, -room.x, room.x), std::clamp(at.y, -room.y, room.y)});
}

void DraggableWindow::WriteReport(nlohmann::json& out) const {
    out["order"] = Order();
    out["front"] = stack != nullptr && Order() == stack->top;
    Engine::Vector2 at = panel != nullptr ? panel->AnchoredPosition() : Engine::Vector2{};
    out["position"] = {at.x, at.y};
}

}  // namespace KitDemos
