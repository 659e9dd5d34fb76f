/*
 * Turns the chosen input source into one shaped vector per frame. Pointer events only record which
 * pointer drags, where it is and through which canvas; Refresh later picks a source, shapes its
 * value, stores it and places the knob. Horizontal and Vertical read that stored value, so they
 * change only after Refresh or OnDisable. All joysticks share one direction source.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// sin(22.5°): an axis snaps to ±1 when the direction lies within 67.5° of it.
constexpr float SNAP_SHARE = 0.38268343f;

float Axis(bool negative, bool positive) { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); }

class DefaultDirections : public JoystickDirectionSource {
public:
    Vector2 Keys() const override {
        return {Axis(Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::Left),
                     Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::Right)),
                Axis(Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::Down),
                     Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::Up))};
    }
    Vector2 PadButtons() const override {
        return {Axis(Input::GetGamepadButton("dpleft"), Input::GetGamepadButton("dpright")),
                Axis(Input::GetGamepadButton("dpdown"), Input::GetGamepadButton("dpup"))};
    }
};

const DefaultDirections DEFAULT_DIRECTIONS;
const JoystickDirectionSource* directionSource = &DEFAULT_DIRECTIONS;

// Leaves `out` untouched when it returns false, so Refresh can go on to the keys.
bool GamepadValue(Vector2& out) {
    Vector2 stick{Input::GetGamepadAxis("leftx"), Input::GetGamepadAxis("lefty")};
    if (stick.Magnitude() > Joystick::GAMEPAD_STICK_DEAD_ZONE) {
        out = stick;
        return true;
    }
    Vector2 pad = directionSource->PadButtons();
    if (pad.x == 0.0f && pad.y == 0.0f) return false;
    out = pad;
    return true;
}

}  // namespace

void Joystick::OnCreate() {
    if (!handle) {
        if (Transform* child = GetTransform().Find("Handle")) handle = child->Owner().GetComponent<RectTransform>();
    }
}

void Joystick::OnDisable() {
    dragging = false;
    value = Vector2::Zero();
}

float Joystick::Radius() const {
    const RectTransform* base = Owner().GetComponent<RectTransform>();
    if (base == nullptr) return 1.0f;
    UiRect r = base->Rect();
    // Half the shorter side: a 200 by 120 base gives 60. The floor keeps DragValue from dividing
    // by zero.
    return std::max(std::min(r.size.x, r.size.y) * 0.5f, 1e-3f);
}

Vector2 Joystick::DragValue() const {
    const RectTransform* base = Owner().GetComponent<RectTransform>();
    if (base == nullptr) return {};
    Vector2 world = dragCanvas ? dragCanvas->ScreenToWorld(dragScreen) : dragScreen;
    Vector3 local = GetTransform().InverseTransformPoint({world.x, world.y, GetTransform().Position().z});
    Vector2 center = base->Rect().Center();
    // With radius 60 and handleRange 0.5, a finger 15 units right of the centre reads 0.5. Farther
    // out this exceeds 1, which Shape limits.
    return (Vector2{local.x, local.y} - center) / (Radius() * std::max(handleRange, 1e-3f));
}

Vector2 Joystick::Shape(Vector2 input) const {
    // The unused axis is dropped before the length is measured, so it neither passes the dead zone
    // nor shortens the kept axis: horizontally, (3, 4) becomes 1, not 0.6.
    if (axisOptions == AxisOptions::Horizontal) input.y = 0.0f;
    if (axisOptions == AxisOptions::Vertical) input.x = 0.0f;
    float magnitude = input.Magnitude();
    if (magnitude < deadZone || magnitude <= 0.0f) return {};
    return magnitude > 1.0f ? input / magnitude : input;
}

void Joystick::Refresh() {
    Vector2 input;
    // A drag resting at the centre still wins: gamepad and keys are read only when nothing is
    // dragging.
    if (std::optional<Vector2> scripted = Input::ScriptedJoystick()) input = *scripted;
    else if (dragging) input = DragValue();
    else if (!(gamepadInput && GamepadValue(input)) && keyboardInput) input = directionSource->Keys();
    value = Shape(input);
    if (RectTransform* knob = handle.Get()) knob->SetAnchoredPosition(value * (Radius() * handleRange));
}

void Joystick::SetDirectionSource(const JoystickDirectionSource* source) {
    directionSource = source != nullptr ? source : &DEFAULT_DIRECTIONS;
}

float Joystick::Snap(float component) const {
    if (component == 0.0f) return 0.0f;
    // For (0.9, 0.3) the length is about 0.95, so the shares are 0.95 and 0.32: x snaps to 1, y to
    // 0. With a single axis, whatever is left after the dead zone snaps fully.
    float share = axisOptions == AxisOptions::Both ? std::fabs(component) / value.Magnitude() : 1.0f;
    return share > SNAP_SHARE ? std::copysign(1.0f, component) : 0.0f;
}

float Joystick::Horizontal() const { return snapX ? Snap(value.x) : value.x; }
float Joystick::Vertical() const { return snapY ? Snap(value.y) : value.y; }

void Joystick::OnPointerDown(const UiPointer& pointer) {
    if (dragging) return;  // one pointer at a time
    dragging = true;
    dragPointer = pointer.id;
    // Records the position at once, so a Refresh before the first drag event measures this press.
    OnPointerDrag(pointer);
}

void Joystick::OnPointerDrag(const UiPointer& pointer) {
    if (!dragging || pointer.id != dragPointer) return;
    dragScreen = pointer.screenPosition;
    dragCanvas = pointer.canvas;
}

void Joystick::OnPointerUp(const UiPointer& pointer, bool /*over*/) {
    if (dragging && pointer.id == dragPointer) dragging = false;
}

}  // namespace Engine
