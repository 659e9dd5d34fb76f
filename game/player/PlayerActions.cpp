/*
 * Answers whether an action is pressed or held by looking up its bound key and gamepad control and
 * asking the input model. Walking takes another route: BoundDirections turns the four move actions
 * into axes, and Install hands it to the joystick class. Bindings are looked up on each query, so
 * nothing here has to be refreshed when one changes.
 */
#include "game/player/PlayerActions.h"

#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "game/player/GameplayInput.h"

using Engine::Input;
using Engine::KeyCode;
using PlayerSettings::Action;
using PlayerSettings::Bindings;

namespace {

// The arrow key that walks the same way as a move action, besides its bound key.
KeyCode ArrowOf(Action action) {
    switch (action) {
        case Action::MoveUp: return KeyCode::Up;
        case Action::MoveDown: return KeyCode::Down;
        case Action::MoveLeft: return KeyCode::Left;
        case Action::MoveRight: return KeyCode::Right;
        default: return KeyCode::None;
    }
}

bool KeyHeld(Action action) {
    if (Input::GetKey(Bindings::Key(action))) return true;
    KeyCode arrow = ArrowOf(action);
    // Action::Count here means that no action owns the key. If Up is bound to Reload, it stops
    // walking up, while an unbound Up still does.
    return arrow != KeyCode::None && Input::GetKey(arrow) && Bindings::ActionOfKey(arrow) == Action::Count;
}

bool PadHeld(Action action) {
    std::string control = Bindings::Pad(action);
    // An empty name means the action has no gamepad control, so the input model is not asked.
    return !control.empty() && Input::GetGamepadButton(control);
}

// Opposite directions held together cancel out to 0 instead of one side winning.
float Axis(bool negative, bool positive) { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); }

class BoundDirections : public Engine::JoystickDirectionSource {
public:
    Engine::Vector2 Keys() const override {
        // Two held directions give a diagonal such as (1, 1), which is longer than 1 and is not
        // normalized here.
        return {Axis(KeyHeld(Action::MoveLeft), KeyHeld(Action::MoveRight)),
                Axis(KeyHeld(Action::MoveDown), KeyHeld(Action::MoveUp))};
    }
    Engine::Vector2 PadButtons() const override {
        return {Axis(PadHeld(Action::MoveLeft), PadHeld(Action::MoveRight)),
                Axis(PadHeld(Action::MoveDown), PadHeld(Action::MoveUp))};
    }
};

// Install passes on this object's address, so it has to last as long as joysticks may read it.
const BoundDirections BOUND_DIRECTIONS;

}  // namespace

bool PlayerActions::Pressed(Action action) {
    if (Input::GetKeyDown(Bindings::Key(action))) return true;
    std::string control = Bindings::Pad(action);
    return !control.empty() && Input::GetGamepadButtonDown(control);
}

bool PlayerActions::Held(Action action) { return KeyHeld(action) || PadHeld(action); }

bool PlayerActions::Fire(bool automatic) {
    bool pointer =
        !Input::PointerTakenByUI() && (automatic ? Input::GetPointerButton(0) : Input::GetPointerButtonDown(0));
    if (pointer) return true;
    if (!GameplayInputActive()) return false;
    return automatic ? Held(Action::Fire) : Pressed(Action::Fire);
}

void PlayerActions::Install() { Engine::Joystick::SetDirectionSource(&BOUND_DIRECTIONS); }
