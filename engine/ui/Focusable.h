#pragma once
// Implemented by UI components that can hold the focus of pointer-free navigation (arrow keys, Tab,
// the gamepad's d-pad and left stick): buttons, sliders, switches and choices. The UI system moves
// the focus between them, draws it, and on Enter, Space or the south button submits the focused
// object (its click targets are clicked, its focusables hear OnSubmit).

namespace Engine {

class Focusable {
public:
    virtual ~Focusable() = default;
    // True while it reacts (interactable, enabled, not inside a non-interactable group).
    virtual bool CanFocus() const = 0;
    virtual void OnFocusChanged(bool /*focused*/) {}
    virtual void OnSubmit() {}
    // Left (−1) or right (+1) while focused. True when the component takes the step itself (a value
    // changes), so the focus stays; false lets the focus move sideways.
    virtual bool OnAdjust(int /*direction*/) { return false; }
};

}  // namespace Engine
