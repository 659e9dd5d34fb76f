#pragma once
// Keys of the input model, named as SDL names them ("Escape", "Tab", "Space", "A", "1", "Left Shift").

#include <string>

namespace Engine {

enum class KeyCode : unsigned char {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Escape, Tab, Space, Return, Backspace, Delete,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Up, Down, Left, Right,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// KeyCode::None for a name the model does not know.
KeyCode KeyFromName(const std::string& name);
const char* KeyName(KeyCode key);

}  // namespace Engine
