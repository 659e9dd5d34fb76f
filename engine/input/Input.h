#pragma once
// The input model game code reads: keys and pointer buttons that went down this frame, are held, or
// went up this frame; the pointer position in screen pixels from the lower-left corner; touches;
// named gamepad buttons and axes; the on-screen joystick value a script may set; which kind of
// device was used last; and whether the application is active (focused, in the foreground).
// The platform fills it once per frame from SDL events, or an input script does in headless runs.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/KeyCode.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// The kinds of device a player can switch between mid-run.
enum class InputDevice { Pointer, Keyboard, Gamepad };

struct Touch {
    long id;
    Vector2 position;  // screen pixels from the lower-left corner
    TouchPhase phase;
};

class Input {
public:
    static constexpr int POINTER_BUTTONS = 3;
    // A trigger also reads as a button of its own name: pressed from this far in, released below
    // TRIGGER_RELEASE (the gap keeps a trigger resting near the threshold from chattering).
    static constexpr float TRIGGER_PRESS = 0.5f;
    static constexpr float TRIGGER_RELEASE = 0.4f;
    // An axis moved at least this far counts as a use of the gamepad (smaller moves are drift).
    static constexpr float GAMEPAD_USE_THRESHOLD = 0.3f;

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // 0 primary, 1 secondary, 2 middle.
    static bool GetPointerButtonDown(int button);
    static bool GetPointerButton(int button);
    static bool GetPointerButtonUp(int button);
    static Vector2 PointerPosition();
    static const std::vector<Touch>& Touches();
    // Set by a script ("joystick" events) to drive the on-screen joystick headless.
    static std::optional<Vector2> ScriptedJoystick();
    // True when the UI took this frame's pointer press (the world must not also act on it).
    static bool PointerTakenByUI();
    // Named gamepad controls ("a", "b", "leftshoulder", ...; axes "leftx", "lefty", "triggerright").
    // The buttons also answer for the triggers by their axis names ("triggerright").
    static bool GetGamepadButtonDown(const std::string& name);
    static bool GetGamepadButton(const std::string& name);
    static bool GetGamepadButtonUp(const std::string& name);
    static float GetGamepadAxis(const std::string& name);
    static int GamepadCount();
    // When a device of that kind was last used (a press, a pointer move, a stick moved past
    // GAMEPAD_USE_THRESHOLD): a count that grows with every use; 0 for never. The later one is larger.
    static unsigned long LastUsed(InputDevice device);
    // False while the application has lost the focus or is in the background.
    static bool AppActive();
    // True in the frame the application became inactive.
    static bool AppDeactivated();

    // Writer side (platform, input scripts, tests).
    static void BeginFrame();  // clears this frame's went-down / went-up marks
    static void SetKey(KeyCode key, bool down);
    static void SetPointerButton(int button, bool down);
    static void SetPointerPosition(Vector2 position);
    static void SetTouch(long id, Vector2 position, TouchPhase phase);
    static void SetScriptedJoystick(std::optional<Vector2> value);
    static void SetPointerTakenByUI(bool taken);
    static void SetGamepadButton(const std::string& name, bool down);
    static void SetGamepadAxis(const std::string& name, float value);
    static void SetGamepadCount(int count);
    // Lets go of every gamepad control (all buttons up, all axes 0): a pad pulled out.
    static void ReleaseGamepad();
    // Going inactive lets go of every key, pointer button and gamepad control: their releases
    // would go to another window, and nothing may stay held when the player comes back.
    static void SetAppActive(bool active);
    static void Reset();
};

}  // namespace Engine
