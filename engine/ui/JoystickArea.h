#pragma once
// A floating joystick's touch area: a press anywhere in this object's rectangle moves `joystick`'s
// base under the finger (kept whole inside the area) and starts its drag there, so a thumb never has
// to find the base; the base goes back to where it rests when the finger lifts. The area needs a
// graphic that catches presses (an invisible Image will do) and belongs below the buttons it holds.
// Touches only: the mouse passes through the area.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace Engine {

class Joystick;

class JoystickArea : public Component, public PointerHandler {
    ROLLFIRE_COMPONENT(JoystickArea)
public:
    Ref<Joystick> joystick;

    bool IsHeld() const { return held; }

    void OnPointerDown(const UiPointer& pointer) override;
    void OnPointerDrag(const UiPointer& pointer) override;
    void OnPointerUp(const UiPointer& pointer, bool over) override;
    // Touch only: on a desktop the mouse aims and fires over the whole screen, the keys walk.
    bool FollowsMouse() const override { return false; }
    void OnDisable() override;

private:
    void Rest();

    bool held = false;
    long pointerId = 0;
    Vector2 restPosition;  // the base's anchored position before the press
};

}  // namespace Engine
