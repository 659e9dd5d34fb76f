/*
 * Moves a joystick's base under a press, forwards that pointer's events to the joystick and puts
 * the base back afterwards. A press is taken only when both rectangles exist and the joystick is
 * not already dragged; from then on `held` and the pointer id decide which events pass. The
 * resting position is saved before the base moves, since Rest restores it.
 */
#include "engine/ui/JoystickArea.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

Vector2 Flat(Vector3 v) { return {v.x, v.y}; }

// The world-space bounds of a rectangle (UI rectangles here are not rotated).
void Bounds(const RectTransform& rect, Vector2& low, Vector2& high) {
    Vector2 corners[4];
    rect.WorldCorners(corners);
    low = high = corners[0];
    for (const Vector2& c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
}

}  // namespace

void JoystickArea::OnPointerDown(const UiPointer& pointer) {
    Joystick* stick = joystick.Get();
    const RectTransform* area = Owner().GetComponent<RectTransform>();
    RectTransform* base = stick != nullptr ? stick->Owner().GetComponent<RectTransform>() : nullptr;
    if (held || base == nullptr || area == nullptr || stick->IsDragged()) return;
    held = true;
    pointerId = pointer.id;
    restPosition = base->AnchoredPosition();

    Vector2 press =
        pointer.canvas != nullptr ? pointer.canvas->ScreenToWorld(pointer.screenPosition) : pointer.screenPosition;
    Vector2 areaLow, areaHigh, baseLow, baseHigh;
    Bounds(*area, areaLow, areaHigh);
    Bounds(*base, baseLow, baseHigh);
    Vector2 half = (baseHigh - baseLow) * 0.5f;
    // Keep the whole base inside the area; an area smaller than the base centres it.
    auto keep = [](float value, float low, float high) {
        // For an area from 0 to 400 and a base 100 wide, the centre stays within 50 to 350, so a
        // press at 10 gives 50.
        return low <= high ? std::clamp(value, low, high) : (low + high) * 0.5f;
    };
    Vector2 center{keep(press.x, areaLow.x + half.x, areaHigh.x - half.x),
                   keep(press.y, areaLow.y + half.y, areaHigh.y - half.y)};
    Vector2 from = (baseLow + baseHigh) * 0.5f;
    if (Transform* parent = base->GetTransform().Parent()) {
        float z = base->GetTransform().Position().z;
        // Anchored positions are offsets in the parent's units, so both points are converted and
        // only their difference is added: under a parent scaled by 2, a world move of 100 adds 50.
        Vector2 localFrom = Flat(parent->InverseTransformPoint({from.x, from.y, z}));
        Vector2 localTo = Flat(parent->InverseTransformPoint({center.x, center.y, z}));
        base->SetAnchoredPosition(restPosition + (localTo - localFrom));
    } else {
        base->SetAnchoredPosition(restPosition + (center - from));
    }
    // The move is laid out before the joystick takes the press, because its drag is measured from
    // the base's transform and rectangle.
    base->ApplyLayout();
    stick->OnPointerDown(pointer);
}

void JoystickArea::OnPointerDrag(const UiPointer& pointer) {
    if (!held || pointer.id != pointerId) return;
    if (Joystick* stick = joystick.Get()) stick->OnPointerDrag(pointer);
}

void JoystickArea::OnPointerUp(const UiPointer& pointer, bool over) {
    if (!held || pointer.id != pointerId) return;
    if (Joystick* stick = joystick.Get()) stick->OnPointerUp(pointer, over);
    Rest();
}

void JoystickArea::OnDisable() {
    // Without a press, restPosition may be unset or old, and restoring it would misplace the base.
    if (held) Rest();
}

void JoystickArea::Rest() {
    held = false;
    if (Joystick* stick = joystick.Get())
        if (RectTransform* base = stick->Owner().GetComponent<RectTransform>()) base->SetAnchoredPosition(restPosition);
}

}  // namespace Engine
