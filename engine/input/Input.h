#pragma once
// The input model game code reads: keys and pointer buttons that went down this frame, are held, or
// went up this frame; the pointer position in screen pixels from the lower-left corner; touches;
// named gamepad buttons and axes; and the on-screen joystick value a script may set.
// The platform fills it once per frame from SDL events, or an input script does in headless runs.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/KeyCode.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    long id;
    Vector2 position;  // screen pixels from the lower-left corner
    TouchPhase phase;
};

class Input {
public:
    static constexpr int POINTER_BUTTONS = 3;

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
    static bool GetGamepadButtonDown(const std::string& name);
    static bool GetGamepadButton(const std::string& name);
    static float GetGamepadAxis(const std::string& name);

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
    static void Reset();
};

}  // namespace Engine
