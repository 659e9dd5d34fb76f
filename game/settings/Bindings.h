#pragma once
// The player's controls: every action's keyboard key and gamepad control, stored in the settings as
// "bind.<action>.key" (an SDL key name, "" for none) and "bind.<action>.pad" (a gamepad control
// name, "" for none). A missing or unreadable value reads as the default. Binding a key or control
// that another action holds swaps them: the other action takes over this one's previous binding
// (or none). Escape is not bindable (it always pauses and cancels), nor are the pad's "back"
// (cancels) and "guide" (belongs to the system); the mouse's primary button always fires.

#include <string>

#include "engine/input/KeyCode.h"

namespace PlayerSettings {

enum class Action {
    MoveUp,
    MoveDown,
    MoveLeft,
    MoveRight,
    Fire,
    Roll,
    Reload,
    Weapon1,
    Weapon2,
    Weapon3,
    NextWeapon,
    PreviousWeapon,
    Pause,
    Count
};
inline constexpr int ACTION_COUNT = static_cast<int>(Action::Count);

class Bindings {
public:
    // "moveUp", "fire", "previousWeapon", ...
    static const char* Name(Action action);
    static const std::string& KeySetting(Action action);  // "bind.moveUp.key"
    static const std::string& PadSetting(Action action);  // "bind.moveUp.pad"

    // KeyCode::None: no key.
    static Engine::KeyCode Key(Action action);
    // The gamepad control (a button or a trigger by its Input name); empty: none.
    static std::string Pad(Action action);
    static Engine::KeyCode DefaultKey(Action action);
    static const char* DefaultPad(Action action);
    // The action holding that key or control, or Action::Count.
    static Action ActionOfKey(Engine::KeyCode key);
    static Action ActionOfPad(const std::string& control);

    static bool CanBindKey(Engine::KeyCode key);
    static bool CanBindPad(const std::string& control);
    // Binds, swapping with an action that held it; false (nothing changes) when it cannot be bound.
    static bool BindKey(Action action, Engine::KeyCode key);
    static bool BindPad(Action action, const std::string& control);
    // Every action back to its defaults.
    static void ResetToDefaults();

    // The gamepad controls a binding can name, in the order a panel lists them.
    static int PadControlCount();
    static const char* PadControl(int index);
};

}  // namespace PlayerSettings
