#pragma once
// Implemented by UI components that follow a pointer (mouse or touch) pressed on them: buttons for
// their looks, the joystick for its drag. The UI system calls them; a press belongs to the component
// it began on until it is released, wherever the pointer goes meanwhile.

#include "engine/core/Vector2.h"

namespace Engine {

class Canvas;

struct UiPointer {
    static constexpr long MOUSE = -1;

    long id = MOUSE;         // MOUSE, or the touch id
    Vector2 screenPosition;  // pixels from the lower-left corner
    Canvas* canvas = nullptr;  // the canvas of the component
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const UiPointer& /*pointer*/) {}
    virtual void OnPointerDrag(const UiPointer& /*pointer*/) {}
    // `over`: the pointer was released over this component.
    virtual void OnPointerUp(const UiPointer& /*pointer*/, bool /*over*/) {}
    // The mouse came over or left the component (no press needed).
    virtual void OnPointerHover(bool /*over*/) {}
    // False for touch-only handlers: the mouse passes through their graphic to what lies below (or
    // to the world), as if it were not there.
    virtual bool FollowsMouse() const { return true; }
};

}  // namespace Engine
