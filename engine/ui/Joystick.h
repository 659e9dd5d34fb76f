#pragma once
// The fixed on-screen joystick: a base (this object's rectangle) and a knob (`handle`, by default
// the child "Handle"). A press on the base starts a drag by that pointer (mouse or one touch; other
// touches stay free to aim and fire); the knob follows within the base's radius × `handleRange`.
//
// Values, in this order of precedence:
//   1. the input script's joystick value (Input::ScriptedJoystick), when set
//   2. the drag
//   3. a gamepad's left stick (beyond GAMEPAD_STICK_DEAD_ZONE), else its direction buttons
//   4. the direction keys
// The direction buttons and keys come from the direction source: by default the d-pad and WASD or
// the arrow keys; a game with rebindable controls installs its own (SetDirectionSource).
// The raw value is limited to length 1; below `deadZone` it reads 0. `axisOptions` keeps one axis
// only. With snapping an axis reads −1, 0 or 1: the sign of the axis when the direction is within
// 67.5° of it (eight directions), 0 otherwise.

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace Engine {

class Canvas;
class RectTransform;

enum class AxisOptions { Both, Horizontal, Vertical };

// Where the digital directions come from, each axis in −1, 0 or 1 (y up).
class JoystickDirectionSource {
public:
    virtual ~JoystickDirectionSource() = default;
    virtual Vector2 Keys() const = 0;
    virtual Vector2 PadButtons() const = 0;
};

class Joystick : public Component, public PointerHandler {
    ROLLFIRE_COMPONENT(Joystick)
public:
    static constexpr float GAMEPAD_STICK_DEAD_ZONE = 0.2f;

    float handleRange = 1.0f;
    float deadZone = 0.0f;
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    bool keyboardInput = true;
    bool gamepadInput = true;
    Ref<RectTransform> handle;

    float Horizontal() const;
    float Vertical() const;
    Vector2 Direction() const { return {Horizontal(), Vertical()}; }
    // The value before snapping.
    Vector2 RawValue() const { return value; }
    bool IsDragged() const { return dragging; }

    // Reads this frame's sources and moves the knob (the UI system calls it once per frame).
    void Refresh();
    // The source every joystick reads its keys and direction buttons from; null restores the
    // default. The source must outlive its use (the program's own, set once at start-up).
    static void SetDirectionSource(const JoystickDirectionSource* source);

    void OnPointerDown(const UiPointer& pointer) override;
    void OnPointerDrag(const UiPointer& pointer) override;
    void OnPointerUp(const UiPointer& pointer, bool over) override;

    void OnCreate() override;
    void OnDisable() override;

private:
    Vector2 DragValue() const;
    Vector2 Shape(Vector2 input) const;
    float Snap(float component) const;
    float Radius() const;

    Vector2 value;
    bool dragging = false;
    long dragPointer = 0;
    Vector2 dragScreen;       // where the dragging pointer is
    Ref<Canvas> dragCanvas;  // the canvas it is measured through
};

}  // namespace Engine
