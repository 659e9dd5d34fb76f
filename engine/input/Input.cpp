/*
 * Holds the current input state in one session-scoped object and turns writer calls into the held,
 * went-down and went-up answers the getters give. BeginFrame has to run before a frame's writes:
 * it clears the one-frame marks, and a write made before it would lose them. The setters then
 * record changes through ButtonState::Set and stamp the device used. Keys, pointer buttons and
 * gamepad buttons share that one edge logic, so a forced release looks to readers like a real one.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/core/SceneState.h"
#include "engine/input/GamepadControls.h"

namespace Engine {
namespace {

struct ButtonState {
    bool held = false;
    bool wentDown = false;
    bool wentUp = false;

    // Marks only a change against held, so a repeated press gives no second wentDown. A press and
    // release within one frame leave both marks set and held false, so a short tap is still seen.
    void Set(bool down) {
        if (down && !held) wentDown = true;
        if (!down && held) wentUp = true;
        held = down;
    }
    void NewFrame() { wentDown = wentUp = false; }
};

struct State {
    std::array<ButtonState, static_cast<std::size_t>(KeyCode::Count)> keys{};
    std::array<ButtonState, Input::POINTER_BUTTONS> pointer{};
    Vector2 pointerPosition;
    std::vector<Touch> touches;
    std::optional<Vector2> joystick;
    bool pointerTakenByUI = false;
    std::map<std::string, ButtonState> gamepadButtons;
    std::map<std::string, float> gamepadAxes;
    int gamepadCount = 0;
    // Counts uses across the devices; the value at each use is copied into lastUsed, so larger
    // means later.
    unsigned long useCount = 0;
    std::array<unsigned long, 3> lastUsed{};
    bool appActive = true;
    bool appDeactivated = false;
};

// Input belongs to one run of the frame loop: a new runtime starts with nothing held.
SessionLocal<State> state;

State& S() { return *state; }

// An index past the table gives null, which the getters read as not pressed.
const ButtonState* Key(KeyCode key) {
    auto index = static_cast<std::size_t>(key);
    return index < S().keys.size() ? &S().keys[index] : nullptr;
}

const ButtonState* Pointer(int button) {
    return button >= 0 && button < Input::POINTER_BUTTONS ? &S().pointer[static_cast<std::size_t>(button)] : nullptr;
}

void Used(InputDevice device) { S().lastUsed[static_cast<std::size_t>(device)] = ++S().useCount; }

const ButtonState* Gamepad(const std::string& name) {
    // Uses find rather than operator[], so asking about a name never adds an entry.
    auto it = S().gamepadButtons.find(name);
    return it != S().gamepadButtons.end() ? &it->second : nullptr;
}

}  // namespace

bool Input::GetKeyDown(KeyCode key) { auto* b = Key(key); return b != nullptr && b->wentDown; }
bool Input::GetKey(KeyCode key) { auto* b = Key(key); return b != nullptr && b->held; }
bool Input::GetKeyUp(KeyCode key) { auto* b = Key(key); return b != nullptr && b->wentUp; }
bool Input::GetPointerButtonDown(int button) { auto* b = Pointer(button); return b != nullptr && b->wentDown; }
bool Input::GetPointerButton(int button) { auto* b = Pointer(button); return b != nullptr && b->held; }
bool Input::GetPointerButtonUp(int button) { auto* b = Pointer(button); return b != nullptr && b->wentUp; }
Vector2 Input::PointerPosition() { return S().pointerPosition; }
const std::vector<Touch>& Input::Touches() { return S().touches; }
std::optional<Vector2> Input::ScriptedJoystick() { return S().joystick; }
bool Input::PointerTakenByUI() { return S().pointerTakenByUI; }
bool Input::GetGamepadButtonDown(const std::string& name) { auto* b = Gamepad(name); return b != nullptr && b->wentDown; }
bool Input::GetGamepadButton(const std::string& name) { auto* b = Gamepad(name); return b != nullptr && b->held; }
bool Input::GetGamepadButtonUp(const std::string& name) { auto* b = Gamepad(name); return b != nullptr && b->wentUp; }

float Input::GetGamepadAxis(const std::string& name) {
    auto it = S().gamepadAxes.find(name);
    return it != S().gamepadAxes.end() ? it->second : 0.0f;
}

int Input::GamepadCount() { return S().gamepadCount; }
unsigned long Input::LastUsed(InputDevice device) { return S().lastUsed[static_cast<std::size_t>(device)]; }
bool Input::AppActive() { return S().appActive; }
bool Input::AppDeactivated() { return S().appDeactivated; }

void Input::BeginFrame() {
    State& s = S();
    for (auto& k : s.keys) k.NewFrame();
    for (auto& p : s.pointer) p.NewFrame();
    for (auto& [name, b] : s.gamepadButtons) b.NewFrame();
    // Ended touches are gone; the others stand still until an event moves them.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : s.touches) t.phase = TouchPhase::Stationary;
    s.pointerTakenByUI = false;
    s.appDeactivated = false;
}

void Input::SetKey(KeyCode key, bool down) {
    auto index = static_cast<std::size_t>(key);
    if (key == KeyCode::None || index >= S().keys.size()) return;
    S().keys[index].Set(down);
    if (down) Used(InputDevice::Keyboard);
}

void Input::SetPointerButton(int button, bool down) {
    if (button < 0 || button >= POINTER_BUTTONS) return;
    S().pointer[static_cast<std::size_t>(button)].Set(down);
    if (down) Used(InputDevice::Pointer);
}

void Input::SetPointerPosition(Vector2 position) {
    // The comparison is Vector2's tolerant one, so a report of the same spot is not a use; the
    // position is stored either way.
    if (position != S().pointerPosition) Used(InputDevice::Pointer);
    S().pointerPosition = position;
}

void Input::SetTouch(long id, Vector2 position, TouchPhase phase) {
    Used(InputDevice::Pointer);
    auto& touches = S().touches;
    auto it = std::find_if(touches.begin(), touches.end(), [id](const Touch& t) { return t.id == id; });
    if (it == touches.end()) {
        // An unknown id starts as Began even when reported as moved, so readers see a start; an
        // end without a start stays Ended and goes at the next BeginFrame.
        touches.push_back({id, position, phase == TouchPhase::Ended ? TouchPhase::Ended : TouchPhase::Began});
        return;
    }
    it->position = position;
    // Began outlasts a move in the same frame, so the start is not lost; an end still replaces it.
    if (it->phase != TouchPhase::Began || phase == TouchPhase::Ended) it->phase = phase;
}

void Input::SetScriptedJoystick(std::optional<Vector2> value) { S().joystick = value; }
void Input::SetPointerTakenByUI(bool taken) { S().pointerTakenByUI = taken; }
void Input::SetGamepadButton(const std::string& name, bool down) {
    S().gamepadButtons[name].Set(down);
    if (down) Used(InputDevice::Gamepad);
}

void Input::SetGamepadAxis(const std::string& name, float value) {
    S().gamepadAxes[name] = value;
    if (std::fabs(value) >= GAMEPAD_USE_THRESHOLD) Used(InputDevice::Gamepad);
    if (!GamepadControls::IsTrigger(name)) return;
    // With 0.5, 0.45 and 0.39 in turn the trigger is pressed, stays pressed and is released, since
    // a value between the two limits changes nothing.
    if (value >= TRIGGER_PRESS) S().gamepadButtons[name].Set(true);
    else if (value < TRIGGER_RELEASE) S().gamepadButtons[name].Set(false);
}

void Input::SetGamepadCount(int count) { S().gamepadCount = std::max(count, 0); }

void Input::ReleaseGamepad() {
    // Set(false) leaves wentUp on buttons that were held, so readers get their release this frame.
    for (auto& [name, b] : S().gamepadButtons) b.Set(false);
    for (auto& [name, value] : S().gamepadAxes) value = 0.0f;
}

void Input::SetAppActive(bool active) {
    State& s = S();
    // Only the change from active to inactive acts, so a second loss (focus, then background) does
    // not mark a frame again. Touches and the scripted joystick stay as they are.
    if (s.appActive && !active) {
        s.appDeactivated = true;
        for (auto& k : s.keys) k.Set(false);
        for (auto& p : s.pointer) p.Set(false);
        ReleaseGamepad();
    }
    s.appActive = active;
}

// Replaces the whole state, so held buttons vanish without a wentUp mark.
void Input::Reset() { S() = State{}; }

}  // namespace Engine
