/*
 * Shows a text box beside the pointer while the pointer is over a target. TooltipTarget passes its
 * text to the shared Tooltip, which sizes the box, places it at once and moves it again on each
 * update while it is visible. Placement does the geometry on plain values, in canvas units from
 * the lower-left corner. Since a target receives the pointer events on its area, it hands presses
 * and drags on to a handler above it.
 */
#include "game/samples/windows/Tooltip.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/samples/windows/DemoUi.h"

namespace KitDemos {

void Tooltip::Register() { Engine::ComponentRegistry::Register<Tooltip>(); }

void TooltipTarget::Register() { Engine::ComponentRegistry::Register<TooltipTarget>().Field("text", &TooltipTarget::text); }

// Returns the box's centre. The first choice puts the box's top-left corner at the pointer plus
// OFFSET; if it would cross the right or lower edge, it flips to the other side of the pointer on
// that axis.
Engine::Vector2 Tooltip::Placement(Engine::Vector2 pointer, Engine::Vector2 size, Engine::Vector2 canvasSize) {
    Engine::Vector2 half = size * 0.5f;
    Engine::Vector2 c{pointer.x + OFFSET.x + half.x, pointer.y + OFFSET.y - half.y};
    if (c.x + half.x > canvasSize.x) c.x = pointer.x - OFFSET.x - half.x;
    if (c.y - half.y < 0.0f) c.y = pointer.y - OFFSET.y + half.y;
    // A box wider or taller than the canvas keeps its top-left corner on screen.
    c.x = std::max(half.x, std::min(c.x, canvasSize.x - half.x));
    // When the box is too tall the two limits cross and the outer call wins. For a height of 1200
    // on 1080 the result is 480, so the top edge is at 1080 and the overflow goes below. For x the
    // outer call is max, which holds the left edge.
    c.y = std::min(canvasSize.y - half.y, std::max(c.y, half.y));
    return c;
}

void Tooltip::OnCreate() {
    canvas = &CreateCanvas(&GetTransform(), "TooltipCanvas", 900);
    // Anchored to the canvas's lower-left corner, so Placement's result can be used directly as
    // the anchored position.
    box = &CreateBox(canvas->GetTransform(), "TooltipBox", {0, 0}, {200, 60}, Engine::Color::White(), "Tooltip", {0, 0});
    box->raycastTarget = false;  // never hides what it describes from the pointer
    label = &CreateText(box->GetTransform(), "TooltipText", {0, 0}, {200, 60}, "", 26, Engine::Color::FromBytes(0x14, 0x18, 0x1F));
    // Hides the box and not this object, whose updates are needed to follow the pointer later.
    box->Owner().SetActive(false);
}

bool Tooltip::Visible() const { return box != nullptr && box->Owner().ActiveSelf(); }

void Tooltip::Show(const std::string& text) {
    if (box == nullptr) return;
    shown = text;
    label->text = text;
    // Finds the longest line and the number of lines: "ab\ncde" gives longest = 3 and lines = 2.
    // The size is an estimate from a fixed width per character, not a measurement of the text.
    std::size_t longest = 0, lines = 1, run = 0;
    for (char ch : text) {
        if (ch == '\n') {
            ++lines;
            run = 0;
            continue;
        }
        longest = std::max(longest, ++run);
    }
    Engine::Vector2 size{static_cast<float>(longest) * GLYPH_WIDTH + 2 * TEXT_PADDING, static_cast<float>(lines) * LINE_HEIGHT + TEXT_PADDING};
    box->Rect().SetSizeDelta(size);
    label->Rect().SetSizeDelta(size);
    box->Owner().SetActive(true);
    // Places the box now, so it does not appear at its previous position first.
    Follow();
}

void Tooltip::Hide() {
    shown.clear();
    if (box != nullptr) box->Owner().SetActive(false);
}

void Tooltip::OnUpdate() {
    if (Visible()) Follow();
}

void Tooltip::Follow() {
    float scale = canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
    // Turns screen pixels into canvas units: at a scale of 2, a pointer at x = 800 is at 400.
    Engine::Vector2 pointer = Engine::Input::PointerPosition() * (1.0f / scale);
    Engine::Vector2 canvasSize = canvas->Rect().Rect().size;
    box->Rect().SetAnchoredPosition(Placement(pointer, box->Rect().SizeDelta(), canvasSize));
}

// The anchored position is the centre, so half the size either way gives the corners.
Engine::Vector2 Tooltip::BoxMin() const { return box->Rect().AnchoredPosition() - box->Rect().SizeDelta() * 0.5f; }
Engine::Vector2 Tooltip::BoxMax() const { return box->Rect().AnchoredPosition() + box->Rect().SizeDelta() * 0.5f; }

void Tooltip::WriteReport(nlohmann::json& out) const {
    out["visible"] = Visible();
    out["text"] = shown;
    if (!Visible()) return;
    Engine::Vector2 lo = BoxMin(), hi = BoxMax(), size = canvas->Rect().Rect().size;
    out["box"] = {lo.x, lo.y, hi.x, hi.y};
    // The margin of 0.01 absorbs float rounding when the box touches an edge.
    out["onScreen"] = lo.x >= -0.01f && lo.y >= -0.01f && hi.x <= size.x + 0.01f && hi.y <= size.y + 0.01f;
}

void TooltipTarget::OnPointerHover(bool over) {
    if (!tooltip) return;
    // Leaving hides the tooltip only while it still shows this target's text. If the pointer has
    // entered another target first, that target's text must stay.
    if (over) tooltip->Show(text);
    else if (tooltip->Shown() == text) tooltip->Hide();
}

// Walks up the parents and returns the first enabled handler. The search starts at the parent, so
// the target cannot find itself and forward events in a circle.
Engine::PointerHandler* TooltipTarget::HandlerAbove() const {
    for (Engine::Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent())
        for (const auto& c : t->Owner().Components())
            if (auto* handler = dynamic_cast<Engine::PointerHandler*>(c.get()); handler != nullptr && c->Enabled()) return handler;
    return nullptr;
}

void TooltipTarget::OnPointerDown(const Engine::UiPointer& pointer) {
    // Lets a target inside a DraggableWindow still raise the window; the press also sets the
    // starting point that the window's drag relies on.
    if (Engine::PointerHandler* above = HandlerAbove()) above->OnPointerDown(pointer);
}

void TooltipTarget::OnPointerDrag(const Engine::UiPointer& pointer) {
    if (Engine::PointerHandler* above = HandlerAbove()) above->OnPointerDrag(pointer);
}

void TooltipTarget::OnDisable() {
    // A target disabled under the pointer may get no leave event, which would keep its text on
    // screen.
    if (tooltip && tooltip->Shown() == text) tooltip->Hide();
}

}  // namespace KitDemos
