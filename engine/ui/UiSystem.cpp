/*
 * Runs the UI: lays out the canvases, routes mouse and touch to objects, and submits graphics for
 * drawing. Collect walks the canvases and rebuilds flat lists of elements and joysticks, back to
 * front, which hit tests read backwards and drawing reads forwards. Those lists hold raw pointers,
 * so OnInput, DrawOverlay and LocateClickTarget each collect anew before using them. A pointer
 * lives as a Press from Begin through Move to End, tied to the target it started on, and a click
 * needs the release to land on that same target.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/ClickTarget.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Focusable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTargets.h"

namespace Engine {
using UiTargets::ForEach;
using UiTargets::IsTarget;

namespace UiTargets {
// Disabled components and those about to be destroyed do not count, so an object whose handlers
// are all switched off lets TargetAt climb on to its parent.
bool IsTarget(const SceneObject& object) {
    for (const auto& c : object.Components()) {
        if (c->IsDestroyRequested() || !c->Enabled()) continue;
        if (dynamic_cast<PointerHandler*>(c.get()) != nullptr || dynamic_cast<ClickTarget*>(c.get()) != nullptr) return true;
    }
    return false;
}
}  // namespace UiTargets

namespace {
bool CanFocus(SceneObject& object) {
    bool can = false;
    ForEach<Focusable>(&object, [&](const Focusable& f) { can = can || f.CanFocus(); });
    return can;
}

// True when a handler on the object follows touches only.
bool TouchOnly(const SceneObject& object) {
    for (const auto& c : object.Components()) {
        if (c->IsDestroyRequested() || !c->Enabled()) continue;
        if (const auto* handler = dynamic_cast<const PointerHandler*>(c.get());
            handler != nullptr && !handler->FollowsMouse())
            return true;
    }
    return false;
}

// The mouse button or a touch that has just begun; OnInput passes the result to the focus update.
bool PointerWentDown() {
    if (Input::GetPointerButtonDown(0)) return true;
    for (const Touch& touch : Input::Touches())
        if (touch.phase == TouchPhase::Began) return true;
    return false;
}
}  // namespace

UiSystem::UiSystem(RenderSystem* render) {
    // The render system is handed a pointer to this object. With a null renderer no overlay is
    // added, while input routing works the same.
    if (render != nullptr) render->AddOverlay(this);
}

void UiSystem::Collect() {
    Canvas::RootCanvases(canvases);
    elements.clear();
    joysticks.clear();
    focus.BeginCollect();
    for (Canvas* canvas : canvases) {
        // Placement comes first because the children are laid out against the canvas rectangle.
        canvas->UpdatePlacement();
        CollectObject(canvas->Owner(), *canvas, 1.0f, true, nullptr);
    }
}

// Visits the object before its children, passing down the combined alpha, the blocking flag and
// the nearest enabled focus scope. An inactive object ends the walk for its whole subtree.
void UiSystem::CollectObject(SceneObject& object, Canvas& canvas, float alpha, bool blocks, FocusScope* scope) {
    if (!object.ActiveInHierarchy()) return;
    if (FocusScope* s = object.GetComponent<FocusScope>(); s != nullptr && s->Enabled()) {
        scope = s;
        focus.AddScope(*s);
    }
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group != nullptr && group->Enabled()) {
        // Groups multiply: 0.5 inside 0.5 gives 0.25. An element at 0 is not drawn or focusable,
        // yet it stays in the list and can still be hit unless blocking is off.
        alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        blocks = blocks && group->blocksRaycasts;
    }
    // Controllers may change this object's rectangle, so they run before ApplyLayout and before
    // the children, which measure themselves against it.
    ForEach<LayoutController>(&object, [&](LayoutController& controller) { controller.ControlLayout(canvas); });
    if (RectTransform* rect = object.GetComponent<RectTransform>()) rect->ApplyLayout();
    if (Graphic* graphic = object.GetComponent<Graphic>(); graphic != nullptr && graphic->Enabled())
        elements.push_back({graphic, &canvas, alpha, blocks});
    if (Joystick* joystick = object.GetComponent<Joystick>(); joystick != nullptr && joystick->Enabled()) joysticks.push_back(joystick);
    if (blocks && alpha > 0.0f && CanFocus(object)) focus.AddFocusable(object, canvas, scope);
    for (Transform* child : object.GetTransform().Children()) CollectObject(child->Owner(), canvas, alpha, blocks, scope);
}

// Goes from the last drawn element to the first, so the top-most hit wins. For the mouse,
// touch-only objects are passed over and whatever lies beneath them can be hit.
Graphic* UiSystem::Raycast(Vector2 screen, Canvas** canvas, bool mouse) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
        if (mouse && TouchOnly(it->graphic->Owner())) continue;
        if (!it->graphic->Rect().ContainsWorldPoint(it->canvas->ScreenToWorld(screen))) continue;
        if (canvas != nullptr) *canvas = it->canvas;
        return it->graphic;
    }
    return nullptr;
}

// Climbs from the hit graphic to the nearest object that takes input, such as from a label to its
// button, testing the canvas object last. A hit without such an object still sets onUi, and
// graphics underneath are not tried.
SceneObject* UiSystem::TargetAt(Vector2 screen, Canvas** canvas, bool& onUi, bool mouse) {
    Canvas* hitCanvas = nullptr;
    Graphic* hit = Raycast(screen, &hitCanvas, mouse);
    if (canvas != nullptr) *canvas = hitCanvas;
    onUi = hit != nullptr;
    if (hit == nullptr) return nullptr;
    for (Transform* t = &hit->GetTransform(); t != nullptr; t = t->Parent()) {
        if (IsTarget(t->Owner())) return &t->Owner();
        if (&t->Owner() == &hitCanvas->Owner()) break;
    }
    return nullptr;
}

// The result points into the presses vector, so it becomes invalid once a press is added or
// removed.
UiSystem::Press* UiSystem::FindPress(long pointer) {
    for (Press& p : presses)
        if (p.pointer == pointer) return &p;
    return nullptr;
}

UiPointer UiSystem::PointerFor(const Press& press, Vector2 screen) const {
    UiPointer pointer;
    pointer.id = press.pointer;
    pointer.screenPosition = screen;
    pointer.canvas = press.canvas.Get();
    return pointer;
}

void UiSystem::Begin(long pointer, Vector2 screen) {
    Press press{pointer, nullptr, nullptr, false, false};
    Canvas* canvas = nullptr;
    SceneObject* target = TargetAt(screen, &canvas, press.onUi, pointer == UiPointer::MOUSE);
    press.target = target;
    press.canvas = canvas;
    UiPointer p = PointerFor(press, screen);
    ForEach<PointerHandler>(target, [&](PointerHandler& h) { h.OnPointerDown(p); });
    bool anyDrives = std::any_of(presses.begin(), presses.end(), [](const Press& other) { return other.drivesPointer; });
    // The first touch that starts off the UI plays the mouse for the game; further touches do not
    // while it lasts.
    if (pointer != UiPointer::MOUSE && !press.onUi && !anyDrives) {
        press.drivesPointer = true;
        Input::SetPointerPosition(screen);
        Input::SetPointerButton(0, true);
    }
    presses.push_back(press);
}

void UiSystem::Move(Press& press, Vector2 screen) {
    UiPointer p = PointerFor(press, screen);
    ForEach<PointerHandler>(press.target.Get(), [&](PointerHandler& h) { h.OnPointerDrag(p); });
    if (press.drivesPointer) Input::SetPointerPosition(screen);
}

void UiSystem::End(Press& press, Vector2 screen) {
    // The reference points into presses, so the data must be copied before the erase below.
    Press ended = press;
    std::erase_if(presses, [&](const Press& p) { return p.pointer == ended.pointer; });
    bool onUi = false;
    SceneObject* target = ended.target.Get();
    // Tested before OnPointerUp runs, since handlers could move or hide things.
    bool over = target != nullptr && TargetAt(screen, nullptr, onUi, ended.pointer == UiPointer::MOUSE) == target;
    UiPointer p = PointerFor(ended, screen);
    ForEach<PointerHandler>(target, [&](PointerHandler& h) { h.OnPointerUp(p, over); });
    if (ended.drivesPointer) {
        Input::SetPointerPosition(screen);
        Input::SetPointerButton(0, false);
    }
    if (over) UiTargets::Click(*target);
}

void UiSystem::RouteMouse() {
    Vector2 position = Input::PointerPosition();
    Press* press = FindPress(UiPointer::MOUSE);
    // While a touch drives the emulated button, a button press belongs to that touch and must not
    // start a second press as the mouse.
    bool touchDrives = std::any_of(presses.begin(), presses.end(), [](const Press& p) { return p.drivesPointer; });
    if (press == nullptr && !touchDrives && Input::GetPointerButtonDown(0)) {
        Begin(UiPointer::MOUSE, position);
        press = &presses.back();
    }
    if (press == nullptr) return;
    // Repeated each frame the press lasts, including the one in which it is released.
    if (press->onUi) Input::SetPointerTakenByUI(true);
    if (Input::GetPointerButton(0)) Move(*press, position);
    else End(*press, position);
}

void UiSystem::RouteTouches() {
    for (const Touch& touch : Input::Touches()) {
        Press* press = FindPress(touch.id);
        if (press == nullptr) {
            // A touch first seen as Ended began and finished between two frames; it gets Begin and
            // End together so that a quick tap still clicks.
            if (touch.phase != TouchPhase::Began && touch.phase != TouchPhase::Ended) continue;  // began before us
            Begin(touch.id, touch.position);
            press = FindPress(touch.id);
        }
        if (touch.phase == TouchPhase::Ended) End(*press, touch.position);
        else Move(*press, touch.position);
    }
}

void UiSystem::UpdateHover() {
    SceneObject* now = nullptr;
    // Any touch on the screen clears the hover, because a finger has no resting position.
    if (Input::Touches().empty()) {
        bool onUi = false;
        now = TargetAt(Input::PointerPosition(), nullptr, onUi, true);
    }
    SceneObject* before = hovered.Get();
    if (now == before) return;
    ForEach<PointerHandler>(before, [](PointerHandler& h) { h.OnPointerHover(false); });
    ForEach<PointerHandler>(now, [](PointerHandler& h) { h.OnPointerHover(true); });
    hovered = now;
}

// Layout comes first so that hit tests match the current rectangles. Joysticks refresh after the
// pointer events have been delivered, and focus is updated last.
void UiSystem::OnInput() {
    Collect();
    RouteMouse();
    RouteTouches();
    UpdateHover();
    for (Joystick* joystick : joysticks) joystick->Refresh();
    focus.Update(Time::UnscaledDeltaTime(), PointerWentDown());
}

void UiSystem::DrawOverlay(RenderQueue& queue, const CameraView& /*screen*/) {
    // Collected again because objects may have moved or changed since OnInput.
    Collect();
    const Canvas* current = nullptr;
    UiDrawContext ctx{queue, Affine2D::Identity(), 0, 1.0f};
    for (const Element& e : elements) {
        if (e.alpha <= 0.0f) continue;
        // Elements of one canvas lie next to each other, so the matrix and sorting order are
        // fetched once per run of them.
        if (e.canvas != current) {
            current = e.canvas;
            ctx.worldToScreen = current->WorldToScreenAffine();
            ctx.sortingOrder = current->sortingOrder;
        }
        ctx.alpha = e.alpha;
        e.graphic->Submit(ctx);
    }
    focus.Draw(queue);
}

bool UiSystem::LocateClickTarget(const std::string& objectName, Vector2& screenPoint) {
    Collect();
    const RectTransform* best = nullptr;
    const Canvas* bestCanvas = nullptr;
    bool bestClickable = false;
    auto visit = [&](auto&& self, const SceneObject& object, const Canvas& canvas) -> void {
        if (!object.ActiveInHierarchy()) return;
        if (object.Name() == objectName) {
            const RectTransform* rect = object.GetComponent<RectTransform>();
            bool clickable = IsTarget(object);
            // The first match is kept unless a later one is clickable and it is not: a plain label
            // named like a button gives way to the button.
            if (rect != nullptr && (best == nullptr || (clickable && !bestClickable))) {
                best = rect;
                bestCanvas = &canvas;
                bestClickable = clickable;
            }
        }
        for (const Transform* child : object.GetTransform().Children()) self(self, child->Owner(), canvas);
    };
    // Top-most canvases first, so that of two equal names the one drawn on top wins.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) visit(visit, (*it)->Owner(), **it);
    // The caller's screenPoint is left untouched when nothing matches.
    if (best == nullptr) return false;
    Vector3 center = best->GetTransform().TransformPoint({best->Rect().Center().x, best->Rect().Center().y, 0.0f});
    screenPoint = bestCanvas->WorldToScreen({center.x, center.y});
    return true;
}

void UiSystem::ConnectInputScript(InputScript& script) {
    // The lambda captures this, so the UiSystem must outlive the script's use of it.
    script.locateClickTarget = [this](const std::string& name, Vector2& point) { return LocateClickTarget(name, point); };
}

}  // namespace Engine
