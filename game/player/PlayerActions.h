#pragma once
// The player's actions as the game reads them: the key and gamepad control bound to each
// (PlayerSettings::Bindings) asked of the input model. Every place that acts on a bound key or
// button asks here. The walking directions reach the on-screen joystick through the direction
// source Install() sets; the arrow keys walk as well unless one is bound to an action.

#include "game/settings/Bindings.h"

class PlayerActions {
public:
    // The bound key or gamepad control went down this frame.
    static bool Pressed(PlayerSettings::Action action);
    static bool Held(PlayerSettings::Action action);
    // The fire input: the primary pointer button (unless the UI took the press) or the bound fire
    // key or control, held for an automatic weapon, pressed for the others. The bound inputs do not
    // fire while the game is paused.
    static bool Fire(bool automatic);
    // Makes every joystick read its keys and direction buttons through the bindings.
    static void Install();
};
